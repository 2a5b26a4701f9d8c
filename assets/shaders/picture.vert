#version 440

layout(location = 0) in vec4 position;
layout(location = 1) in vec2 texturePosition;
layout(location = 0) out vec2 coordinate;
layout(location = 1) out vec2 fromCentre;

layout(std140, binding = 0) uniform buf {
    mat4 matrix;
    vec4 tint;
    vec2 centre;
    vec2 halfSize;
    float radius;
    float opacity;
    float tinted;
};

void main() {
    coordinate = texturePosition;
    fromCentre = position.xy - centre;
    gl_Position = matrix * position;
}
