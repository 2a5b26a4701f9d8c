#version 440

// A 5 x 5 Gaussian blur, meant for a reduced copy of its source.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 texel;
};
layout(binding = 1) uniform sampler2D source;

// Sampling between texels gives five taps for the price of three.
vec4 row(float y) {
    return texture(source, qt_TexCoord0 + texel * vec2(-1.35, y)) * 0.34
         + texture(source, qt_TexCoord0 + texel * vec2(0.0, y)) * 0.32
         + texture(source, qt_TexCoord0 + texel * vec2(1.35, y)) * 0.34;
}

void main() {
    fragColor = (row(-1.35) * 0.34 + row(0.0) * 0.32 + row(1.35) * 0.34) * qt_Opacity;
}
