#version 440

// The spectrum as towers of lamps on a shore: mirrored in the water, with a haze and sparks above them.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float radius;
    vec2 size;
    float time;
    float intensity;
    vec4 primary;
    vec4 secondary;
    vec4 backdrop;
    vec4 tertiary;
    float playing;
    mat4 lowBars;
    mat4 highBars;
    mat4 lowPeaks;
    mat4 highPeaks;
};

const float kBands = 31.0;
const float kLamps = 26.0;
const float kHighestLevel = 0.8;
// In shares of the box.
const float kShore = 0.73;
const float kTowerHeight = 0.66;
const float kMargin = 0.025;

vec4 over(vec4 below, vec3 color, float alpha) {
    return mix(below, vec4(color, 1.0), clamp(alpha, 0.0, 1.0));
}

// One band's level, from 0 to 1. Old drivers cannot index a matrix by a variable.
float levelOf(mat4 low, mat4 high, float band) {
    vec4 column = vec4(equal(vec4(mod(band, 4.0)), vec4(0, 1, 2, 3)));
    vec4 row = vec4(equal(vec4(mod(floor(band / 4.0), 4.0)), vec4(0, 1, 2, 3)));
    return dot(band < 16.0 ? low * column : high * column, row) / kHighestLevel * intensity;
}

// The bars as a smooth ridge.
float ridge(float across) {
    float band = clamp(across - 0.5, 0.0, kBands - 1.0);
    return mix(levelOf(lowBars, highBars, floor(band)), levelOf(lowBars, highBars, floor(band) + 1.0),
               smoothstep(0.0, 1.0, fract(band)));
}

// A palette's colour as a light: light palettes have dark ones.
vec3 lighted(vec3 color) {
    return (color + 0.02) / (max(color.r, max(color.g, color.b)) + 0.02) * 0.96;
}

vec3 hue(float along) {
    vec3 color = mix(lighted(primary.rgb), lighted(secondary.rgb), smoothstep(0.0, 0.6, along));
    return mix(color, lighted(tertiary.rgb), smoothstep(0.6, 1.15, along));
}

// 1 inside a rounded box, with an edge `soft` pixels wide.
float box(vec2 fromCentre, vec2 halfSize, float corner, float soft) {
    vec2 q = abs(fromCentre) - halfSize + corner;
    return clamp(0.5 - (length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - corner) / soft, 0.0, 1.0);
}

float scatter(vec2 cell) {
    return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 437.585);
}

// One rising spark in some of the cells of a grid.
float sparks(vec2 p, float speed) {
    p.y -= mod(time * speed, 64.0);
    vec2 cell = mod(floor(p), 64.0);
    float seed = scatter(cell);
    vec2 centre = vec2(0.5 + 0.28 * sin(time * 0.7 + seed * 40.0), 0.25 + 0.5 * fract(seed * 17.0));
    float glow = 1.0 - smoothstep(0.0, 0.2, length(fract(p) - centre));
    return pow(glow, 7.0) * step(0.55, seed) * (0.65 + 0.35 * sin(time * 2.5 + seed * 90.0));
}

vec4 sky(vec2 uv, float height, float bass) {
    float wave = sin(uv.x * 4.0 + time * 0.35) + 0.5 * sin(uv.x * 9.0 - time * 0.5 + height * 3.0);
    float veil = height - 0.62 - 0.11 * wave;
    float curtain = exp(-veil * veil * (veil > 0.0 ? 12.0 : 60.0));
    curtain *= 0.8 + 0.2 * sin(uv.x * 46.0 + wave * 5.0);

    vec4 color = over(backdrop, primary.rgb, 0.05 + (0.1 + 0.16 * bass) * exp(-height * 2.4));
    color = over(color, hue(0.5 + 0.33 * wave), curtain * (0.09 + 0.05 * playing + 0.16 * bass));
    vec2 p = vec2(uv.x * size.x / size.y, 1.0 - uv.y);
    float glints = sparks(p * 6.0, 0.22) + 0.7 * sparks(p * 11.0 + 3.7, 0.3);
    return over(color, hue(uv.x), glints * (0.5 + 0.5 * playing + bass));
}

void main() {
    vec2 uv = qt_TexCoord0;
    float depth = max(uv.y - kShore, 0.0) / (1.0 - kShore);
    float water = step(kShore, uv.y);

    // The water shows what stands above it, squeezed and rippled.
    float ripple = sin(sqrt(depth) * 46.0 - time * 2.4 + 2.0 * sin(uv.x * 7.0 + time));
    vec2 seen = vec2(uv.x + ripple * depth * 0.009, mix(uv.y, kShore - depth * 0.5, water));
    float height = (kShore - seen.y) / kTowerHeight;
    float across = (seen.x - kMargin) / (1.0 - 2.0 * kMargin) * kBands;
    float band = clamp(floor(across), 0.0, kBands - 1.0);

    float bass = dot(lowBars * vec4(0.125), vec4(1, 1, 0, 0)) / kHighestLevel * intensity;
    vec4 color = sky(seen, height, bass);

    vec3 light = hue(band / kBands * 0.5 + height * 0.6);
    float crest = ridge(across);
    color = over(color, hue(across / kBands * 0.5 + height * 0.6),
                 0.3 * sqrt(crest) * exp(-max(height - crest, 0.0) * 11.0));

    vec2 cell = size * vec2((1.0 - 2.0 * kMargin) / kBands, kTowerHeight / kLamps);
    float lamp = clamp(floor(height * kLamps), 0.0, kLamps - 1.0);
    float soft = 1.0 + depth * cell.y;
    vec2 fromLamp = (vec2(across - band, height * kLamps - lamp) - 0.5) * cell;
    vec2 halfLamp = cell * vec2(0.39, 0.37);
    float corner = min(halfLamp.x, halfLamp.y) * 0.55;

    // The lowest lamp is always lit, and the highest lit one is the brightest.
    float litLamps = 1.0 + levelOf(lowBars, highBars, band) * (kLamps - 1.0);
    float lit = clamp(litLamps - lamp, 0.0, 1.0);
    vec3 glass = mix(light, vec3(1.0), 0.35 * exp(-max(litLamps - lamp - 1.0, 0.0) * 0.7) * playing);
    float unlit = 0.09 * (1.0 - lamp / kLamps);
    color = over(color, mix(light, glass, lit), box(fromLamp, halfLamp, corner, soft) * mix(unlit, 1.0, lit));

    float peak = levelOf(lowPeaks, highPeaks, band);
    vec2 fromPeak = vec2(fromLamp.x, (height * kLamps - 1.45 - peak * (kLamps - 1.0)) * cell.y);
    float cap = box(fromPeak, vec2(halfLamp.x, cell.y * 0.15), cell.y * 0.15, soft);
    color = over(color, lighted(tertiary.rgb), cap * smoothstep(0.01, 0.05, peak));

    color *= mix(1.0, 0.42 * (1.0 - 0.75 * depth) * (1.0 + 0.18 * ripple), water);
    color = over(color, primary.rgb, water * 0.07 + 0.5 * exp(-abs(uv.y - kShore) * size.y * 0.9));

    fragColor = color * box((uv - 0.5) * size, size / 2.0, radius, 1.0) * qt_Opacity;
}
