#version 440

// The inside of an opaque picture under an opacity: the texture as it is, the opacity being the
// blending's constant. The software renderer fills a program that multiplies by the opacity itself
// off its quick path.

layout(location = 0) in vec2 coordinate;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D source;

void main() {
    fragColor = texture(source, coordinate);
}
