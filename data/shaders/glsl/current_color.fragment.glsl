// The draw's current colour.
layout(std140) uniform ShaderConstants {
    vec4 CURRENT_COLOR;
    vec4 DARKEN;
};

out vec4 fragColor;

void main() {
    fragColor = CURRENT_COLOR;
}
