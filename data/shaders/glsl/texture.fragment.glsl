// The texture on unit 0, tinted by the current colour when asked.
layout(std140) uniform ShaderConstants {
    vec4 CURRENT_COLOR;
    vec4 DARKEN;
};

uniform sampler2D TEXTURE_0;

in vec2 uv;

out vec4 fragColor;

void main() {
    vec4 texel = texture(TEXTURE_0, uv);
#ifdef ALPHA_TEST
    if (texel.a < 0.5) {
        discard;
    }
#endif
#ifdef USE_CURRENT_COLOR
    texel *= CURRENT_COLOR;
#endif
    fragColor = texel;
}
