layout(std140) uniform ShaderConstants {
    vec4 CURRENT_COLOR;
    vec4 DARKEN;
};

uniform sampler2D TEXTURE_0;

in vec4 color;
in vec2 uv;

out vec4 fragColor;

void main() {
    vec4 texel = texture(TEXTURE_0, uv) * color;
#ifdef ALPHA_TEST
    if (texel.a < 0.5) {
        discard;
    }
#endif
#ifdef USE_CURRENT_COLOR
    texel *= CURRENT_COLOR;
#endif
#ifdef USE_DARKEN
    texel *= DARKEN;
#endif
    fragColor = texel;
}
