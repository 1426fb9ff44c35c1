// Extruded item icons and small tiles in a hand: position, texel colour and
// normal, lit by the tile light at the holder with a fixed directional
// shade; the icon coordinate runs 0..1 over the icon for the glint.
layout(std140) uniform WorldConstants {
    mat4 WORLDVIEWPROJ;
    mat4 WORLD;
};

layout(std140) uniform EntityConstants {
    vec4 OVERLAY_COLOR;
    vec4 TILE_LIGHT_COLOR;
    vec4 CHANGE_COLOR;
    vec2 UV_ANIM;
    vec2 UV_OFFSET;
    vec2 UV_ROTATION;
    vec2 GLINT_UV_SCALE;
};

in vec3 POSITION;
in vec4 COLOR;
in vec4 NORMAL;
in vec2 TEXCOORD_0;

out vec4 color;
out vec2 uv;

void main() {
    gl_Position = WORLDVIEWPROJ * vec4(POSITION, 1.0);
    vec3 normal = normalize(mat3(WORLD) * NORMAL.xyz);
    float shade = clamp(0.55 + 0.45 * abs(normal.y) + 0.15 * normal.z * normal.z, 0.0, 1.0);
    color = vec4(COLOR.rgb * TILE_LIGHT_COLOR.rgb * shade, COLOR.a);
    uv = TEXCOORD_0;
}
