// Particles: the texel tinted by the vertex colour's red, green and blue; the
// alpha is the texel's alone (most particles carry vertex alpha 0).
uniform sampler2D TEXTURE_0;

in vec4 color;
in vec2 uv;

out vec4 fragColor;

void main() {
    vec4 texel = texture(TEXTURE_0, uv);
#ifdef ALPHA_TEST
    if (texel.a < 0.5) {
        discard;
    }
#endif
    fragColor = vec4(texel.rgb * color.rgb, texel.a);
}
