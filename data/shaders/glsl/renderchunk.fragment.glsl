layout(std140) uniform PerFrameConstants {
    vec3 VIEW_DIRECTION;
    float TIME;
    vec3 VIEW_POS;
    float FAR_CHUNKS_DISTANCE;
    vec4 FOG_COLOR;
    vec2 FOG_CONTROL;
    float RENDER_DISTANCE;
};

uniform sampler2D TEXTURE_0; // the terrain atlas
uniform sampler2D TEXTURE_1; // the light texture

in vec4 color;
in vec2 uv0;
in vec2 uv1;
in float fog;

out vec4 fragColor;

void main() {
    vec4 texel = texture(TEXTURE_0, uv0);
#ifdef ALPHA_TEST
    if (texel.a < 0.5) {
        discard;
    }
#endif
#ifdef SEASONS
    texel.rgb *= mix(vec3(1.0), color.rgb, texel.a);
    texel.a = 1.0;
#else
    texel *= color;
#endif
    texel.rgb *= texture(TEXTURE_1, uv1).rgb;
    fragColor = vec4(mix(texel.rgb, FOG_COLOR.rgb, fog), texel.a);
}
