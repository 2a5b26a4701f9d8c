#version 440

// The soft shadow of a rounded box. Nothing is drawn under the box itself, which may be translucent.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float radius;
    float blur;
    float spread;
    vec2 size;
    vec2 boxSize;
    vec2 offset;
    vec4 color;
};

float distanceToBox(vec2 point) {
    vec2 corner = abs(point) - boxSize / 2.0 + radius;
    return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
}

void main() {
    vec2 point = (qt_TexCoord0 - 0.5) * size;
    float shade = 1.0 - smoothstep(-blur, blur, distanceToBox(point) - spread);
    float uncovered = clamp(distanceToBox(point + offset) + 1.0, 0.0, 1.0);
    fragColor = color * shade * uncovered * qt_Opacity;
}
