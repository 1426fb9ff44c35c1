layout(std140) uniform ShaderConstants {
    vec4 CURRENT_COLOR;
    vec4 DARKEN;
};

uniform sampler2D TEXTURE_0;

in vec4 color;
in vec2 uv;

out vec4 fragColor;

void main() {
    vec4 texel = texture(TEXTURE_0, uv);
#ifdef ALPHA_TEST
    // The texture's cut-outs go; the vertex alpha fades what stays.
    if (texel.a < 0.5) {
        discard;
    }
#endif
    texel *= color;
#ifdef USE_CURRENT_COLOR
    texel *= CURRENT_COLOR;
#endif
#ifdef USE_DARKEN
    texel *= DARKEN;
#endif
    fragColor = texel;
}
