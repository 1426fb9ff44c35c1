// Position and one texture coordinate (GUI images, the panorama).
layout(std140) uniform WorldConstants {
    mat4 WORLDVIEWPROJ;
    mat4 WORLD;
};

in vec3 POSITION;
in vec2 TEXCOORD_0;

out vec2 uv;

void main() {
    gl_Position = WORLDVIEWPROJ * vec4(POSITION, 1.0);
    uv = TEXCOORD_0;
}
