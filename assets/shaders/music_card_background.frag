#version 440

// A record on a turntable: the cover is its label, and the cover's colours drift behind it.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float radius;
    vec2 size;
    float time;
    vec4 tint;
    vec2 coverSize;
    vec2 diskSize;
};
layout(binding = 1) uniform sampler2D cover;
layout(binding = 2) uniform sampler2D disk;

// Lengths are shares of the card's shorter side, from the record's centre. The card's name goes below it.
const vec2 kCentre = vec2(0.0, -0.075);
const float kRecord = 0.37;
const float kLabel = 0.205;
const vec2 kPivot = vec2(0.385, -0.3);
// In radians a second.
const float kSpeed = 1.75;

// 1 where `distance` is negative, with an edge one pixel soft.
float inside(float distance) {
    return clamp(0.5 - distance * min(size.x, size.y), 0.0, 1.0);
}

vec2 turned(vec2 p, float angle) {
    return cos(angle) * p + sin(angle) * vec2(p.y, -p.x);
}

// Where a point between -1 and 1 lies in the middle square of a picture.
vec2 squareOf(vec2 p, vec2 pictureSize) {
    return 0.5 + 0.5 * p * min(pictureSize.x, pictureSize.y) / pictureSize;
}

float toSegment(vec2 p, vec2 from, vec2 to) {
    vec2 along = to - from;
    return length(p - from - along * clamp(dot(p - from, along) / dot(along, along), 0.0, 1.0));
}

// The average colour of a patch that wanders over the cover.
vec3 coverTone(float phase) {
    return textureLod(cover, 0.5 + 0.33 * vec2(cos(time * 0.13 + phase), sin(time * 0.17 + phase)), 6.5).rgb;
}

vec3 backdrop(vec2 p) {
    vec2 flow = p + 0.12 * sin(p.yx * 5.0 + time * vec2(0.5, 0.37));
    vec3 color = mix(coverTone(0.0), coverTone(2.1), smoothstep(-0.45, 0.45, turned(flow, time * 0.15).x));
    color = mix(color, coverTone(4.2), 0.7 * smoothstep(-0.1, 0.55, turned(flow, -time * 0.11).y));
    // Averaging greys the colours, so they are deepened again.
    color = mix(color * color * 1.35, tint.rgb, 0.14);

    float reach = length(p);
    float rings = pow(0.5 + 0.5 * sin(reach * 46.0 - time * 2.6), 6.0);
    color += (color * 0.6 + 0.12) * (0.4 + 0.6 * rings) * exp(-max(reach - kRecord, 0.0) * 6.0);
    color *= 0.95 - 0.5 * smoothstep(0.2, 0.58, p.y);
    return color * (1.0 - 0.6 * (1.0 - smoothstep(-0.02, 0.045, length(p - vec2(0.008, 0.018)) - kRecord)));
}

vec3 withRecord(vec3 color, vec2 p) {
    float reach = length(p);
    // It takes a moment to come up to speed.
    vec2 spun = turned(p, kSpeed * (time - 0.6 * (1.0 - exp(-time / 0.6))));
    vec4 vinyl = texture(disk, squareOf(spun / kRecord, diskSize));

    // The light stays where it is while the grooves pass under it.
    float facing = abs(dot(p / max(reach, 0.001), normalize(vec2(-0.62 + 0.05 * sin(time * kSpeed), -0.78))));
    float grooves = 0.75 + 0.25 * sin(reach * 260.0);
    vinyl.rgb += (0.2 * pow(facing, 26.0) + 0.2 * tint.rgb * pow(facing, 6.0)) * grooves * vinyl.a;
    color = mix(color, vinyl.rgb + color * (1.0 - vinyl.a), inside(reach - kRecord));

    vec4 label = texture(cover, squareOf(spun / kLabel, coverSize));
    color = mix(color, vec3(0.03), inside(reach - kLabel - 0.006));
    color = mix(color, label.rgb + tint.rgb * (1.0 - label.a), inside(reach - kLabel));
    color = mix(color, vec3(0.06), inside(reach - 0.019));
    return mix(color, vec3(0.8 - 14.0 * (p.x + p.y)), inside(reach - 0.011));
}

// Distances to the tone arm's tube and to its head, from its pivot.
vec2 toArm(vec2 p) {
    vec2 elbow = vec2(0.0, 0.33);
    vec2 wrist = vec2(-0.04, 0.405);
    float tube = min(toSegment(p, vec2(0.0, -0.06), elbow), toSegment(p, elbow, wrist)) - 0.007;
    return vec2(tube, toSegment(p, wrist, vec2(-0.062, 0.445)) - 0.017);
}

vec3 withArm(vec3 color, vec2 p) {
    // It swings in as the track begins, and then rides the record's warp.
    float angle = mix(-0.1, 0.15, smoothstep(0.0, 0.9, time)) + 0.007 * sin(time * kSpeed);
    vec2 fromPivot = p - kPivot;
    vec2 shadow = toArm(turned(fromPivot - vec2(0.008, 0.014), angle));
    color *= 1.0 - 0.45 * (1.0 - smoothstep(-0.006, 0.016, min(shadow.x, shadow.y)));

    color = mix(color, vec3(0.1, 0.105, 0.13), inside(length(fromPivot) - 0.048));
    vec2 arm = toArm(turned(fromPivot, angle));
    color = mix(color, vec3(0.6 - 50.0 * arm.x), inside(arm.x));
    color = mix(color, mix(tint.rgb, vec3(1.0), 0.45 - 20.0 * arm.y), inside(arm.y));
    return mix(color, vec3(0.78 - 5.0 * (fromPivot.x + fromPivot.y)), inside(length(fromPivot) - 0.024));
}

void main() {
    vec2 pixel = (qt_TexCoord0 - 0.5) * size;
    vec2 p = pixel / min(size.x, size.y) - kCentre;
    vec3 color = withArm(withRecord(backdrop(p), p), p);

    float beyond = length(max(abs(pixel) - size / 2.0 + radius, 0.0)) - radius;
    fragColor = vec4(min(color, 1.0), 1.0) * clamp(0.5 - beyond, 0.0, 1.0) * qt_Opacity;
}
