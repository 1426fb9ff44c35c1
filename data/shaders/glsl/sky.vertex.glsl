// The sky plane: the current colour (the sky's) towards the fog colour by
// the vertex colour's weight (0 overhead, 1 at the rim).
layout(std140) uniform WorldConstants {
    mat4 WORLDVIEWPROJ;
    mat4 WORLD;
};

layout(std140) uniform ShaderConstants {
    vec4 CURRENT_COLOR;
    vec4 DARKEN;
};

in vec3 POSITION;
in vec4 COLOR;

out vec4 color;
out float fogWeight;

void main() {
    gl_Position = WORLDVIEWPROJ * vec4(POSITION, 1.0);
    color = CURRENT_COLOR;
    fogWeight = COLOR.r;
}
