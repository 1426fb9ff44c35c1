layout(std140) uniform PerFrameConstants {
    vec3 VIEW_DIRECTION;
    float TIME;
    vec3 VIEW_POS;
    float FAR_CHUNKS_DISTANCE;
    vec4 FOG_COLOR;
    vec2 FOG_CONTROL;
    float RENDER_DISTANCE;
};

#ifdef FADE_IN
layout(std140) uniform ShaderConstants {
    vec4 CURRENT_COLOR;
    vec4 DARKEN;
};
#endif

uniform sampler2D TEXTURE_0; // the terrain atlas
uniform sampler2D TEXTURE_1; // the light texture
#ifdef SEASONS
uniform sampler2D TEXTURE_2; // the biome colour map
#endif

#ifdef BLEND
const float kClearWaterOpacity = 0.7;
#endif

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
    // The vertex colour holds the colour map's column and row (r, g), whether
    // the face is tinted (b) and its shade (a); the map keeps half intensities.
    ivec2 cell = clamp(ivec2(int(color.r * 16.0), int(color.g * 255.0 + 0.5)), ivec2(0), ivec2(15, 255));
    vec3 tint = mix(vec3(1.0), texelFetch(TEXTURE_2, cell, 0).rgb * 2.0, color.b);
    texel.rgb *= tint * color.a;
    texel.a = 1.0;
#elif defined(BLEND)
    // The blended tiles' colour alpha is how murky they are: water's is its
    // biome's (0 for clear water) thickened over a drop, 1 for the others.
    // Clear water still shows as water: it lets through what lies below
    // only in part.
    texel.rgb *= color.rgb;
    texel.a *= mix(kClearWaterOpacity, 1.0, color.a);
#else
    texel *= color;
#endif
    texel.rgb *= texture(TEXTURE_1, uv1).rgb;
    fragColor = vec4(mix(texel.rgb, FOG_COLOR.rgb, fog), texel.a);
#ifdef BLEND
    // Fog hides what lies behind a blended surface as well as the surface.
    fragColor.a = mix(fragColor.a, 1.0, fog);
#endif
#if !defined(BLEND) && !defined(FADE_IN)
    // Unblended layers cover what is behind them: a texture's tint mask in its
    // alpha must not leave holes in a target that keeps alpha.
    fragColor.a = 1.0;
#endif
#ifdef FADE_IN
    // A new far chunk fades in: CURRENT_COLOR.r falls from 0.24 to 0.
    fragColor.a *= clamp(1.0 - CURRENT_COLOR.r / 0.24, 0.0, 1.0);
#endif
}
