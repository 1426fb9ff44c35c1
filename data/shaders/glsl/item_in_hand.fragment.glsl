// The extruded icon's own colours, with the overlay and, for glinting
// items, the glint texture (unit 1) added.
layout(std140) uniform EntityConstants {
    vec4 OVERLAY_COLOR;
    vec4 TILE_LIGHT_COLOR;
    vec4 CHANGE_COLOR;
    vec2 UV_ANIM;
    vec2 UV_OFFSET;
    vec2 UV_ROTATION;
    vec2 GLINT_UV_SCALE;
};

#ifdef GLINT
uniform sampler2D TEXTURE_1;

vec2 turned(vec2 p, float angle) {
    float c = cos(angle);
    float s = sin(angle);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}
#endif

in vec4 color;
in vec2 uv;

out vec4 fragColor;

void main() {
    if (color.a < 0.04) {
        discard;
    }
    vec4 result = vec4(mix(color.rgb, OVERLAY_COLOR.rgb, OVERLAY_COLOR.a), 1.0);
#ifdef GLINT
    vec2 local = uv * 0.25;
    vec3 first = texture(TEXTURE_1, turned(local, UV_ROTATION.x) + vec2(UV_OFFSET.x, 0.0)).rgb;
    vec3 second = texture(TEXTURE_1, turned(local, UV_ROTATION.y) + vec2(UV_OFFSET.y, 0.0)).rgb;
    result.rgb += (first + second) * CHANGE_COLOR.rgb * UV_ANIM.x;
#endif
    fragColor = result;
}
