// Position, vertex colour and one texture coordinate (text, items, particles).
layout(std140) uniform WorldConstants {
    mat4 WORLDVIEWPROJ;
    mat4 WORLD;
};

in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD_0;

out vec4 color;
out vec2 uv;

void main() {
    gl_Position = WORLDVIEWPROJ * vec4(POSITION, 1.0);
    color = COLOR;
    uv = TEXCOORD_0;
}
