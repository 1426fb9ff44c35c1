// Terrain: chunk-relative positions (the world matrix carries the chunk's
// origin less the camera position), the tile colour, the atlas coordinate
// and the light coordinate (block light, sky light) into the light texture.
layout(std140) uniform WorldConstants {
    mat4 WORLDVIEWPROJ;
    mat4 WORLD;
};

layout(std140) uniform RenderChunkConstants {
    vec3 CHUNK_ORIGIN;
};

layout(std140) uniform PerFrameConstants {
    vec3 VIEW_DIRECTION;
    float TIME;
    vec3 VIEW_POS;
    float FAR_CHUNKS_DISTANCE;
    vec4 FOG_COLOR;
    vec2 FOG_CONTROL;
    float RENDER_DISTANCE;
};

in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD_0;
in vec2 TEXCOORD_1;

out vec4 color;
out vec2 uv0;
out vec2 uv1;
out float fog;

void main() {
    vec4 worldPosition = vec4(POSITION + CHUNK_ORIGIN, 1.0);
    gl_Position = WORLDVIEWPROJ * vec4(POSITION, 1.0);
    color = COLOR;
    uv0 = TEXCOORD_0;
    uv1 = TEXCOORD_1;
#ifdef FOG
    // FOG_CONTROL is (start, end) as fractions of the render distance.
    float depth = length(worldPosition.xyz - VIEW_POS) / max(RENDER_DISTANCE, 1.0);
    fog = clamp((depth - FOG_CONTROL.x) / max(FOG_CONTROL.y - FOG_CONTROL.x, 0.0001), 0.0, 1.0);
#else
    fog = 0.0;
#endif
}
