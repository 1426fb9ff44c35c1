// Rain and snow: each particle's four corners share one point of the
// particle box. The point is moved by the box's offset and wrapped into a
// box in front of the viewer, then the quad is spread sideways by its width
// and stretched along the box's velocity.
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

out vec2 uv;
out vec4 light;
out vec3 worldPosition;

void main() {
    // FORWARD holds the box centre's offset from the viewer.
    vec3 boxMinimum = FORWARD.xyz - PARTICLE_BOX.xyz * 0.5;
    vec3 position = VIEW_POSITION.xyz + boxMinimum + mod(POSITION + POSITION_OFFSET.xyz, PARTICLE_BOX.xyz);
    vec3 toViewer = VIEW_POSITION.xyz - position;
    vec3 velocity = VELOCITY.xyz;
    if (dot(velocity, velocity) < 1e-8) {
        velocity = vec3(0.0, -1.0, 0.0);
    }
    vec3 side = cross(velocity, toViewer);
    side = dot(side, side) > 1e-8 ? normalize(side) : vec3(1.0, 0.0, 0.0);
    position += side * SIZE_SCALE.x * (TEXCOORD_0.x - 0.5) * 2.0;
    position += velocity * SIZE_SCALE.y * (0.5 - TEXCOORD_0.y);
    gl_Position = WORLDVIEWPROJ * vec4(position, 1.0);
    float variant = floor(COLOR.r * 255.0 + 0.5);
    uv = UV_INFO.xy + vec2(variant * UV_INFO.z, 0.0) + TEXCOORD_0 * UV_INFO.zw;
    light = ALPHA;
    worldPosition = position;
}
