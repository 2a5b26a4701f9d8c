#version 440

layout(location = 0) in vec4 position;
layout(location = 1) in vec2 texturePosition;
layout(location = 0) out vec2 coordinate;

layout(std140, binding = 0) uniform buf {
    mat4 matrix;
};

void main() {
    coordinate = texturePosition;
    gl_Position = matrix * position;
}
