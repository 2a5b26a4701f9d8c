#version 440

layout(location = 0) in vec2 coordinate;
layout(location = 1) in vec4 shade;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D source;

void main() {
    fragColor = texture(source, coordinate) * shade;
}
