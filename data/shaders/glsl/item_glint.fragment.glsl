// The enchantment glint over item icons: two layers of the glint texture
// (unit 1), turned and scrolled by the entity constants, where the icon
// (unit 0) has ink; added to what is below.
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
uniform sampler2D TEXTURE_1;

in vec4 color;
in vec2 uv;

out vec4 fragColor;

vec2 turned(vec2 p, float angle) {
    float c = cos(angle);
    float s = sin(angle);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

void main() {
    if (texture(TEXTURE_0, uv).a < 0.5) {
        discard;
    }
    vec2 local = uv * GLINT_UV_SCALE * 0.25;
    vec3 first = texture(TEXTURE_1, turned(local, UV_ROTATION.x) + vec2(UV_OFFSET.x, 0.0)).rgb;
    vec3 second = texture(TEXTURE_1, turned(local, UV_ROTATION.y) + vec2(UV_OFFSET.y, 0.0)).rgb;
    fragColor = vec4((first + second) * CHANGE_COLOR.rgb * UV_ANIM.x * color.rgb, 1.0);
}
