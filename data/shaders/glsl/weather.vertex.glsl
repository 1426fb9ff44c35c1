// Rain and snow: particle quads moved by the weather constants around the
// viewer and wrapped inside the particle box.
layout(std140) uniform WorldConstants {
    mat4 WORLDVIEWPROJ;
    mat4 WORLD;
};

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

in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD_0;

out vec4 color;
out vec2 uv;

void main() {
    vec3 position = mod(POSITION + POSITION_OFFSET.xyz, PARTICLE_BOX.xyz) - PARTICLE_BOX.xyz * 0.5;
    position += VIEW_POSITION.xyz;
    vec3 stretch = VELOCITY.xyz * SIZE_SCALE.y * (TEXCOORD_0.y - 0.5);
    vec3 side = normalize(cross(FORWARD.xyz, vec3(0.0, 1.0, 0.0))) * SIZE_SCALE.x * (TEXCOORD_0.x - 0.5);
    gl_Position = WORLDVIEWPROJ * vec4(position + side + stretch, 1.0);
    color = vec4(COLOR.rgb, COLOR.a * ALPHA.x);
    uv = UV_INFO.xy + TEXCOORD_0 * UV_INFO.zw;
}
