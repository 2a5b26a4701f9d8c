#version 440

// A picture with rounded corners, in its own colours or as a silhouette.

layout(location = 0) in vec2 coordinate;
layout(location = 1) in vec2 fromCentre;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 matrix;
    vec4 tint;
    vec2 centre;
    vec2 halfSize;
    float radius;
    float opacity;
    float tinted;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec4 texel = texture(source, coordinate);
    float beyond = length(max(abs(fromCentre) - halfSize + radius, 0.0)) - radius;
    float coverage = radius > 0.0 ? clamp(0.5 - beyond, 0.0, 1.0) : 1.0;
    fragColor = mix(texel, tint * texel.a, tinted) * coverage * opacity;
}
