// Weather particles: the texture lit by the sky, stopped below the rain
// height of their column (the occlusion texture's alpha, a 64 x 64 window
// around the viewer) and shaded by the column's light (its red).
layout(std140) uniform WeatherConstants {
    vec4 POSITION_OFFSET;
    vec4 VELOCITY;
    vec4 ALPHA;
    vec4 VIEW_POSITION;
    vec4 SIZE_SCALE;
    vec4 FORWARD;
    vec4 UV_INFO;
    vec4 PARTICLE_BOX;
};

uniform sampler2D TEXTURE_0;
uniform sampler2D TEXTURE_1;

in vec2 uv;
in vec4 light;
in vec3 worldPosition;

out vec4 fragColor;

void main() {
    vec4 texel = texture(TEXTURE_0, uv);
    vec2 column = (floor(worldPosition.xz) - floor(VIEW_POSITION.xz) + vec2(32.0) + vec2(0.5)) / 64.0;
    vec4 occlusion = texture(TEXTURE_1, column);
    if (worldPosition.y < occlusion.a * 255.0) {
        discard;
    }
    texel.rgb *= light.rgb * max(occlusion.r, 0.25);
    if (texel.a < 0.05) {
        discard;
    }
    fragColor = texel;
}
