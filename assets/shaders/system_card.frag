#version 440

// The face of a system that has no picture: its two colours, lit from above, under one of six patterns.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float radius;
    float motif;
    vec2 size;
    vec4 color1;
    vec4 color2;
};

// 1 where `distance` is negative, with an edge one pixel soft. Lengths are in card heights.
float inside(float distance) {
    return clamp(0.5 - distance * size.y, 0.0, 1.0);
}

// Stripes across `position` that fill `share` of each period.
float stripes(float position, float period, float share) {
    return inside((abs(fract(position / period) - 0.5) - share / 2.0) * period);
}

float scatter(vec2 cell) {
    return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 437.585);
}

// `p` is measured from the bottom right corner, where every pattern is strongest.
float pattern(int kind, vec2 p) {
    float nearness = clamp(1.0 - length(p) / 1.05, 0.0, 1.0);
    if (kind == 0) // Ripples.
        return stripes(length(p - 0.04), 0.11, nearness * 0.75) * sqrt(nearness);
    if (kind == 1) { // Speed stripes.
        float across = (p.x + p.y) * 0.7071;
        return stripes(across, 0.085, 0.95 - across * 1.45) * clamp(1.3 - across * 2.0, 0.0, 1.0);
    }
    if (kind == 2) { // Halftone.
        vec2 turned = vec2(p.x + p.y, p.x - p.y) * 0.7071;
        return inside(length(fract(turned / 0.065) - 0.5) * 0.065 - nearness * 0.034) * sqrt(nearness);
    }
    if (kind == 3) { // Falling blocks.
        vec2 cell = floor(p * 12.0);
        vec2 offCentre = abs(fract(p * 12.0) - 0.5);
        float level = 1.0 - length(cell * vec2(0.055, 0.12)) - 0.55 * scatter(cell);
        return inside((max(offCentre.x, offCentre.y) - 0.44) / 12.0) * clamp(level * 1.7, 0.0, 1.0);
    }
    if (kind == 4) { // Waves.
        float height = p.y + 0.045 * sin(p.x * 6.5 + p.y * 5.0) + 0.16 * p.x;
        return stripes(height, 0.075, 0.85 - height * 1.3) * clamp(1.2 - height * 1.9, 0.0, 1.0);
    }
    // Rays.
    vec2 fromSun = p + 0.06;
    float reach = length(fromSun);
    return stripes(atan(fromSun.y, fromSun.x) * reach, 0.19 * reach, 0.5) * sqrt(nearness) * 0.85;
}

void main() {
    vec2 uv = qt_TexCoord0;
    vec3 color = mix(color1.rgb, color2.rgb, smoothstep(0.05, 1.0, uv.x * 0.42 + uv.y * 0.58));

    float light = 1.0 - smoothstep(0.0, 0.85, length(uv - vec2(0.12, -0.05)));
    color += (color1.rgb * 0.14 + 0.06) * light;
    color *= 1.0 - 0.3 * smoothstep(0.45, 1.0, uv.y);

    float ink = pattern(int(mod(motif + 0.5, 6.0)), (1.0 - uv) * size / size.y);
    color += (color2.rgb * 0.2 + 0.075) * ink;

    vec2 corner = abs(uv - 0.5) * size - size / 2.0 + radius;
    float edge = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
    color += clamp(edge + 2.0, 0.0, 1.0) * mix(0.2, 0.05, uv.y);

    fragColor = vec4(min(color, 1.0), 1.0) * clamp(0.5 - edge, 0.0, 1.0) * qt_Opacity;
}
