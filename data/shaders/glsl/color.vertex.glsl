// Position and vertex colour (gradients, lines, the GUI's coloured quads).
layout(std140) uniform WorldConstants {
    mat4 WORLDVIEWPROJ;
    mat4 WORLD;
};

in vec3 POSITION;
in vec4 COLOR;

out vec4 color;

void main() {
    gl_Position = WORLDVIEWPROJ * vec4(POSITION, 1.0);
    color = COLOR;
}
