#version 440

// As Qt Quick's own vertex colour program.

layout(location = 0) in vec4 position;
layout(location = 1) in vec4 vertexColor;
layout(location = 0) out vec4 color;

layout(std140, binding = 0) uniform buf {
    mat4 matrix;
    float opacity;
};

void main() {
    gl_Position = matrix * position;
    color = vertexColor * opacity;
}
