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
#ifdef GLINT
uniform sampler2D TEXTURE_1;

vec2 turned(vec2 p, float angle) {
    float c = cos(angle);
    float s = sin(angle);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}
#endif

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
#ifdef GLINT
    // Two turned, scrolling layers of the glint texture added on top.
    vec2 local = uv * GLINT_UV_SCALE * 0.25;
    vec3 first = texture(TEXTURE_1, turned(local, UV_ROTATION.x) + vec2(UV_OFFSET.x, 0.0)).rgb;
    vec3 second = texture(TEXTURE_1, turned(local, UV_ROTATION.y) + vec2(UV_OFFSET.y, 0.0)).rgb;
    fragColor.rgb += (first + second) * 0.5 * CHANGE_COLOR.rgb * UV_ANIM.x;
#endif
}
