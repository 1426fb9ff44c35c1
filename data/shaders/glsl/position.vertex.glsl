// Position only: fills in one colour (the GUI's rectangles, selection boxes).
layout(std140) uniform WorldConstants {
    mat4 WORLDVIEWPROJ;
    mat4 WORLD;
};

in vec3 POSITION;

void main() {
    gl_Position = WORLDVIEWPROJ * vec4(POSITION, 1.0);
}
