layout(std140) uniform EntityConstants {
    vec4 OVERLAY_COLOR;
    vec4 TILE_LIGHT_COLOR;
    vec4 CHANGE_COLOR;
    vec2 UV_ANIM;
    vec2 UV_OFFSET;
    vec2 UV_ROTATION;
    vec2 GLINT_UV_SCALE;
};

uniform sampler2D TEXTURE_0;

in vec4 light;
in vec2 uv;

out vec4 fragColor;

void main() {
    vec4 texel = texture(TEXTURE_0, uv);
#ifdef ALPHA_TEST
    if (texel.a < 0.5) {
        discard;
    }
#endif
#ifdef USE_CHANGE_COLOR
    texel.rgb = mix(texel.rgb, texel.rgb * CHANGE_COLOR.rgb, texel.a);
    texel.a = 1.0;
#endif
    texel.rgb = mix(texel.rgb, OVERLAY_COLOR.rgb, OVERLAY_COLOR.a);
    fragColor = texel * light;
}
