layout(std140) uniform ShaderConstants {
    vec4 CURRENT_COLOR;
    vec4 DARKEN;
};

in vec4 color;

out vec4 fragColor;

void main() {
#ifdef USE_CURRENT_COLOR
    fragColor = color * CURRENT_COLOR;
#else
    fragColor = color;
#endif
}
