// The sky plane, the sun and moon, the stars and the clouds: the current
// colour scaled by the vertex colour, faded into the fog colour.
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

void main() {
    gl_Position = WORLDVIEWPROJ * vec4(POSITION, 1.0);
    color = COLOR * CURRENT_COLOR;
}
