layout(std140) uniform PerFrameConstants {
    vec3 VIEW_DIRECTION;
    float TIME;
    vec3 VIEW_POS;
    float FAR_CHUNKS_DISTANCE;
    vec4 FOG_COLOR;
    vec2 FOG_CONTROL;
    float RENDER_DISTANCE;
};

in vec4 color;
in float fogWeight;

out vec4 fragColor;

void main() {
#ifdef FOG
    fragColor = vec4(mix(color.rgb, FOG_COLOR.rgb, clamp(fogWeight, 0.0, 1.0)), color.a);
#else
    fragColor = color;
#endif
}
