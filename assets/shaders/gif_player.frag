#version 440

// One frame of a GIF, in a box with rounded corners.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float radius;
    vec2 size;
    vec2 frameSize;
    float fit; // 0 stretches the frame, 1 fits it in, 2 covers the box.
};
layout(binding = 1) uniform sampler2D frame;

void main() {
    vec2 zoom = size / frameSize;
    if (fit > 0.5)
        zoom = vec2(fit > 1.5 ? max(zoom.x, zoom.y) : min(zoom.x, zoom.y));
    vec2 pixel = (qt_TexCoord0 - 0.5) * size;
    vec2 place = pixel / (frameSize * zoom);

    float beyond = length(max(abs(pixel) - size / 2.0 + radius, 0.0)) - radius;
    float coverage = radius > 0.0 ? clamp(0.5 - beyond, 0.0, 1.0) : 1.0;
    coverage *= step(max(abs(place.x), abs(place.y)), 0.5);
    fragColor = texture(frame, place + 0.5) * coverage * qt_Opacity;
}
