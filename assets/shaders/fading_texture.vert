#version 440

// A translucent texture, as Qt Quick's own program draws it, but with the opacity handed to the fragment
// stage as a value of its own: a fragment program that reads no uniforms is one that the software renderer
// runs on its quick eight-bit path.

layout(location = 0) in vec4 position;
layout(location = 1) in vec2 texturePosition;
layout(location = 0) out vec2 coordinate;
layout(location = 1) out vec4 shade;

layout(std140, binding = 0) uniform buf {
    mat4 matrix;
    float opacity;
};

void main() {
    coordinate = texturePosition;
    shade = vec4(opacity);
    gl_Position = matrix * position;
}
