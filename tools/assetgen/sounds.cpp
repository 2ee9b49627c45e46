// The sound synthesis: a few sources (noise, sines with moving pitch), a
// biquad filter and exponential envelopes, mixed per sound and scaled to a
// fixed peak. Only + - * / and det_sin, so every build writes the same bytes.
#include "assetgen/sounds.h"

#include <cmath>

#include "assetgen/det_math.h"
#include "base/wav_format.h"

namespace gen {

namespace {

constexpr double RATE = SOUND_RATE;
using Buffer = std::vector<double>;

Buffer silence(double seconds)
{
    return Buffer((size_t)(seconds * RATE + 0.5), 0.0);
}

double white(int i, uint32_t seed)
{
    return hash01(i, 0, 0, seed) * 2.0 - 1.0;
}

// A layer's last 5 ms fade out, so one cut short does not click.
double end_fade(int i, int count)
{
    const int fade = (int)(0.005 * RATE);
    return count - i >= fade ? 1.0 : (double)(count - i) / (double)fade;
}

// exp(-t / tau) for t = i / RATE, by repeated multiplication from a factor
// that is exp's first two terms; close enough at these sample counts.
double decay_factor(double tau)
{
    return 1.0 - 1.0 / (tau * RATE);
}

// The RBJ cookbook biquad, coefficients set anew when its centre moves.
struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

enum FilterKind { LOW_PASS, HIGH_PASS, BAND_PASS };

void set_filter(Biquad& f, FilterKind kind, double frequency, double q)
{
    const double w = 2.0 * PI * frequency / RATE;
    const double c = det_cos(w);
    const double alpha = det_sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    if (kind == LOW_PASS) {
        b0 = (1.0 - c) / 2.0;
        b1 = 1.0 - c;
        b2 = b0;
    } else if (kind == HIGH_PASS) {
        b0 = (1.0 + c) / 2.0;
        b1 = -(1.0 + c);
        b2 = b0;
    } else {
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
    }
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = -2.0 * c / a0;
    f.a2 = (1.0 - alpha) / a0;
}

double filter(Biquad& f, double x)
{
    const double y = f.b0 * x + f.b1 * f.x1 + f.b2 * f.x2 - f.a1 * f.y1 - f.a2 * f.y2;
    f.x2 = f.x1;
    f.x1 = x;
    f.y2 = f.y1;
    f.y1 = y;
    return y;
}

// Filtered noise from `start` seconds, decaying with `tau` after an attack of
// `attack` seconds, its filter centre moving linearly from f0 to f1 over
// `length` seconds.
struct NoiseLayer {
    FilterKind kind;
    double f0, f1, q;
    double start, attack, tau, length;
    double amplitude;
    uint32_t seed;
};

void add_noise(Buffer& out, const NoiseLayer& n)
{
    Biquad f;
    const int first = (int)(n.start * RATE);
    const int count = (int)(n.length * RATE);
    const int attack = (int)(n.attack * RATE);
    const double k = decay_factor(n.tau);
    double level = 1.0;
    for (int i = 0; i < count && first + i < (int)out.size(); i++) {
        const double t = (double)i / (double)count;
        set_filter(f, n.kind, lerp(n.f0, n.f1, t), n.q);
        const double y = filter(f, white(i, n.seed));
        double gain = level;
        if (i < attack)
            gain = (double)i / (double)attack;
        else
            level *= k;
        out[(size_t)(first + i)] += n.amplitude * gain * end_fade(i, count) * y;
    }
}

// A sine from `start` seconds whose pitch moves linearly from f0 to f1 over
// its `length`, decaying with `tau` after a 2 ms attack.
struct Partial {
    double f0, f1;
    double start, tau, length;
    double amplitude;
};

void add_partial(Buffer& out, const Partial& p)
{
    const int first = (int)(p.start * RATE);
    const int count = (int)(p.length * RATE);
    const int attack = (int)(0.002 * RATE);
    const double k = decay_factor(p.tau);
    double level = 1.0, phase = 0.0;
    for (int i = 0; i < count && first + i < (int)out.size(); i++) {
        const double t = (double)i / (double)count;
        double gain = level;
        if (i < attack)
            gain = (double)i / (double)attack;
        else
            level *= k;
        out[(size_t)(first + i)] += p.amplitude * gain * end_fade(i, count) * det_sin(2.0 * PI * phase);
        phase += lerp(p.f0, p.f1, t) / RATE;
        if (phase >= 1.0)
            phase -= 1.0;
    }
}

// Grains: `count` short filtered bursts at times spread by the hash over
// `spread` seconds from `start`, each quieter than the last by `fall`.
void add_grains(Buffer& out, int count, double start, double spread, double low, double high, double amplitude,
                double fall, uint32_t seed)
{
    for (int g = 0; g < count; g++) {
        const double at = start + spread * hash01(g, 1, 0, seed);
        const double centre = lerp(low, high, hash01(g, 2, 0, seed));
        const double level = amplitude * (0.5 + 0.5 * hash01(g, 3, 0, seed));
        add_noise(out, NoiseLayer{BAND_PASS, centre, centre, 4.0, at, 0.0005, 0.006, 0.03, level, seed + 17u * (uint32_t)g});
        amplitude *= fall;
    }
}

// The last 5 ms fade to silence, so no sound ends on a click; then the whole
// is scaled so its loudest sample reaches `peak` of full scale.
std::vector<int16_t> finish(Buffer& out, double peak)
{
    const int fade = (int)(0.005 * RATE);
    const int n = (int)out.size();
    for (int i = 0; i < fade && i < n; i++)
        out[(size_t)(n - 1 - i)] *= (double)i / (double)fade;
    double loudest = 0.0;
    for (double x : out)
        loudest = std::fabs(x) > loudest ? std::fabs(x) : loudest;
    const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<int16_t> samples(out.size());
    for (size_t i = 0; i < out.size(); i++)
        samples[i] = (int16_t)std::floor(out[i] * scale + 0.5);
    return samples;
}

// A swing through the air: noise in a band that rises and falls with the
// pickaxe's speed.
std::vector<int16_t> swing()
{
    Buffer out = silence(0.24);
    Biquad f;
    const int n = (int)out.size();
    for (int i = 0; i < n; i++) {
        const double bell = det_sin(PI * (double)i / (double)n);
        set_filter(f, BAND_PASS, 350.0 + 1300.0 * bell * bell, 1.4);
        out[(size_t)i] = bell * bell * bell * filter(f, white(i, 11));
    }
    return finish(out, 0.30);
}

// Steel on the marker: a bright clink of inharmonic partials over a short
// knock.
std::vector<int16_t> strike()
{
    Buffer out = silence(0.5);
    add_noise(out, NoiseLayer{HIGH_PASS, 2500, 2500, 0.7, 0, 0.0003, 0.002, 0.01, 1.0, 21});
    add_noise(out, NoiseLayer{LOW_PASS, 1400, 900, 0.7, 0, 0.0005, 0.025, 0.12, 0.8, 22});
    add_partial(out, Partial{1720, 1716, 0, 0.10, 0.5, 0.55});
    add_partial(out, Partial{2870, 2866, 0, 0.07, 0.5, 0.35});
    add_partial(out, Partial{4310, 4300, 0, 0.045, 0.3, 0.25});
    add_partial(out, Partial{6050, 6040, 0, 0.025, 0.2, 0.15});
    add_partial(out, Partial{190, 150, 0, 0.05, 0.2, 0.5});
    return finish(out, 0.55);
}

// Steel on rock away from the marker: a dull knock with no ring.
std::vector<int16_t> strike_off()
{
    Buffer out = silence(0.25);
    add_noise(out, NoiseLayer{LOW_PASS, 900, 500, 0.8, 0, 0.0005, 0.03, 0.2, 1.0, 31});
    add_partial(out, Partial{130, 95, 0, 0.04, 0.2, 0.7});
    add_partial(out, Partial{880, 870, 0, 0.015, 0.08, 0.12});
    return finish(out, 0.40);
}

// The deposit cracks: a sharp snap, a run of splitting crackles, a low groan.
std::vector<int16_t> crack()
{
    Buffer out = silence(0.55);
    add_noise(out, NoiseLayer{HIGH_PASS, 1800, 1800, 0.7, 0, 0.0003, 0.004, 0.02, 1.0, 41});
    add_grains(out, 14, 0.004, 0.22, 1200, 4200, 0.8, 0.88, 42);
    add_partial(out, Partial{95, 70, 0, 0.12, 0.5, 0.55});
    add_noise(out, NoiseLayer{BAND_PASS, 2200, 1200, 1.0, 0.01, 0.002, 0.06, 0.3, 0.35, 43});
    return finish(out, 0.55);
}

// The last hit: a deep thump, crumbling rock and pebbles falling away.
std::vector<int16_t> break_apart()
{
    Buffer out = silence(1.0);
    add_partial(out, Partial{75, 38, 0, 0.15, 0.8, 1.0});
    add_noise(out, NoiseLayer{LOW_PASS, 1200, 300, 0.7, 0, 0.004, 0.22, 0.95, 0.9, 51});
    add_noise(out, NoiseLayer{HIGH_PASS, 2000, 2000, 0.7, 0, 0.0003, 0.004, 0.02, 0.8, 52});
    add_grains(out, 40, 0.03, 0.8, 1200, 4500, 0.5, 0.95, 53);
    return finish(out, 0.60);
}

// A foot on grass: a soft thud under a short rustle, each variant with its
// own noise and a slightly different brightness.
std::vector<int16_t> step(int variant)
{
    Buffer out = silence(0.16);
    const double bright = 2600.0 + 350.0 * variant;
    add_noise(out, NoiseLayer{BAND_PASS, bright, bright * 0.8, 0.6, 0, 0.006, 0.035, 0.16, 1.0, 61u + (uint32_t)variant});
    add_noise(out, NoiseLayer{LOW_PASS, 400, 300, 0.7, 0, 0.003, 0.02, 0.08, 0.7, 65u + (uint32_t)variant});
    add_partial(out, Partial{95.0 - 5.0 * variant, 70, 0, 0.02, 0.08, 0.35});
    return finish(out, 0.22);
}

// Leaving the ground: a short rising rush of air over a push from the feet.
std::vector<int16_t> jump()
{
    Buffer out = silence(0.22);
    add_noise(out, NoiseLayer{BAND_PASS, 500, 1700, 1.2, 0, 0.03, 0.06, 0.22, 1.0, 71});
    add_noise(out, NoiseLayer{LOW_PASS, 350, 350, 0.7, 0, 0.002, 0.02, 0.06, 0.6, 72});
    return finish(out, 0.28);
}

// Coming down: a heavy thud that drops in pitch, with the grass beneath.
std::vector<int16_t> land()
{
    Buffer out = silence(0.3);
    add_partial(out, Partial{100, 50, 0, 0.06, 0.3, 1.0});
    add_noise(out, NoiseLayer{LOW_PASS, 600, 250, 0.8, 0, 0.002, 0.035, 0.25, 0.7, 81});
    add_noise(out, NoiseLayer{BAND_PASS, 3000, 2400, 0.6, 0.005, 0.005, 0.04, 0.15, 0.25, 82});
    return finish(out, 0.42);
}

// A switch's click, then the flame catching (a swelling rush) or going out
// (a falling puff).
std::vector<int16_t> torch(bool on)
{
    Buffer out = silence(on ? 0.5 : 0.3);
    add_noise(out, NoiseLayer{HIGH_PASS, 3000, 3000, 0.7, 0, 0.0002, 0.0015, 0.008, 0.3, 91});
    if (on)
        add_noise(out, NoiseLayer{LOW_PASS, 700, 2200, 0.7, 0.012, 0.09, 0.15, 0.48, 1.0, 92});
    else
        add_noise(out, NoiseLayer{BAND_PASS, 1400, 300, 0.9, 0.01, 0.01, 0.07, 0.28, 1.0, 93});
    return finish(out, 0.32);
}

// Flying on: a tone gliding up an octave and a half with its octave above;
// off: the same gliding down.
std::vector<int16_t> fly(bool on)
{
    Buffer out = silence(0.36);
    const double from = on ? 330.0 : 880.0, to = on ? 880.0 : 330.0;
    add_partial(out, Partial{from, to, 0, 0.25, 0.36, 1.0});
    add_partial(out, Partial{2.0 * from, 2.0 * to, 0, 0.12, 0.36, 0.25});
    add_noise(out, NoiseLayer{BAND_PASS, from * 3.0, to * 3.0, 2.0, 0, 0.04, 0.12, 0.36, 0.3, 101u + (on ? 1u : 0u)});
    return finish(out, 0.28);
}

}  // namespace

std::vector<int16_t> make_sound(SoundId id)
{
    switch (id) {
    case SOUND_SWING: return swing();
    case SOUND_STRIKE: return strike();
    case SOUND_STRIKE_OFF: return strike_off();
    case SOUND_CRACK: return crack();
    case SOUND_BREAK: return break_apart();
    case SOUND_STEP0: return step(0);
    case SOUND_STEP1: return step(1);
    case SOUND_STEP2: return step(2);
    case SOUND_STEP3: return step(3);
    case SOUND_JUMP: return jump();
    case SOUND_LAND: return land();
    case SOUND_TORCH_ON: return torch(true);
    case SOUND_TORCH_OFF: return torch(false);
    case SOUND_FLY_ON: return fly(true);
    case SOUND_FLY_OFF: return fly(false);
    default: return {};
    }
}

}  // namespace gen
