// The halo of the glow. Each lit pel of the surface adds, with saturation,
// a small kernel in its own colour to the pels around it in the shown
// picture: a Gaussian fall-off over a few pels, nothing on the pel itself.
// The surface is black but for its lines, so finding the lit pels and
// adding their kernels costs about what was drawn; the rest is a copy.
#include "pm/gpi/halo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pm/gpi/surface.h"

namespace {

struct Reach {
    int lineWidth;
    int pels;  // at most a tile
};

constexpr Reach reaches[] = {
    // line width   halo reach
    {1,             3},
    {2,             5},
    {3,             6},
    {4,             8},
};
static_assert(std::size(reaches) == SURFACE_MAX_LINE_WIDTH);
static_assert(reaches[std::size(reaches) - 1].pels <= (1 << Surface::tileWidthShift));
static_assert(reaches[std::size(reaches) - 1].pels <= (1 << Surface::tileHeightShift));

// Next to a line, the halo has this share of the line's colour, whatever
// its width; it fades to a few hundredths at its reach.
constexpr double nearShare = 0.45;

// Channel-wise saturating sum of two pels (or of two pairs of pels).
inline uint64_t add_saturated(uint64_t a, uint64_t b)
{
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t high1 = 0x8080808080808080ull;
    const uint64_t sum = (a & low7) + (b & low7);
    const uint64_t differ = (a ^ b) & high1;
    const uint64_t over = ((a & b) | (differ & sum)) & high1;
    return (sum ^ differ) | ((over >> 7) * 0xFF);
}

// The kernel of one colour at one line width: (2 reach + 1) rows of as many
// pels, the centre 0.
struct Kernel {
    uint32_t pixel = 0;
    int lineWidth = 0;
    int reach = 0;
    int side = 0;
    std::vector<uint32_t> pels;
};

// Weights of the fall-off, 0..256, for a line width.
struct Weights {
    int lineWidth = 0;
    int reach = 0;
    std::vector<uint16_t> at;  // side x side
};

const Weights& weights_for(int lineWidth)
{
    static Weights weights;
    if (weights.lineWidth == lineWidth) return weights;
    const int reach = halo_reach(lineWidth);
    const int side = 2 * reach + 1;
    const double sigma = reach / 2.2;
    auto fall = [sigma](double d2) { return std::exp(-d2 / (2 * sigma * sigma)); };
    // Along a straight line every pel of it within reach adds to a pel next
    // to it, `lineWidth` of them across: the peak is set by that sum.
    double along = 0;
    for (int t = -reach; t <= reach; ++t) along += fall(1.0 + t * t);
    const double peak = nearShare / (along * lineWidth);
    weights.lineWidth = lineWidth;
    weights.reach = reach;
    weights.at.assign(size_t(side) * size_t(side), 0);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const double d2 = double(dx * dx + dy * dy);
            if (d2 == 0 || d2 > double(reach * reach)) continue;
            weights.at[size_t(dy + reach) * size_t(side) + size_t(dx + reach)] =
                uint16_t(std::lround(256.0 * peak * fall(d2)));
        }
    return weights;
}

// The kernels of the colours in use: a handful from the palette.
const Kernel& kernel_for(uint32_t pixel, int lineWidth)
{
    static std::array<Kernel, 24> kernels;
    static size_t nextFree = 0;
    static const Kernel* last = nullptr;
    if (last && last->pixel == pixel && last->lineWidth == lineWidth) return *last;
    for (const Kernel& k : kernels)
        if (k.lineWidth == lineWidth && k.pixel == pixel) return *(last = &k);
    Kernel& k = kernels[nextFree];
    nextFree = (nextFree + 1) % kernels.size();
    const Weights& w = weights_for(lineWidth);
    k.pixel = pixel;
    k.lineWidth = lineWidth;
    k.reach = w.reach;
    k.side = 2 * w.reach + 1;
    k.pels.resize(w.at.size());
    for (size_t i = 0; i < w.at.size(); ++i) {
        uint32_t pel = 0;
        for (int shift : {0, 8, 16}) pel |= ((((pixel >> shift) & 0xFFu) * w.at[i]) >> 8) << shift;
        k.pels[i] = pel;
    }
    return *(last = &k);
}

// Adds `count` kernel pels to the row of pels at `to`.
inline void add_row(uint32_t* to, const uint32_t* from, int count)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_adds_epu8(a, b));
    }
#endif
    for (; i < count; ++i) to[i] = uint32_t(add_saturated(to[i], from[i]));
}

// Whether any of the four pels from `at` is lit.
inline bool any_lit4(const uint32_t* at)
{
    uint64_t pair[2];
    std::memcpy(pair, at, sizeof pair);
    constexpr uint64_t colour = 0x00FFFFFF00FFFFFFull;
    return ((pair[0] | pair[1]) & colour) != 0;
}

struct Pels {
    const uint32_t* from;  // the surface, top row first
    uint32_t* to;          // the shown picture
    qsizetype fromStride;  // pels
    qsizetype toStride;
    int width, height;
};

// The kernel of the lit pel at (x, y), the part of it inside `rect`.
void spread(const Pels& pels, const QRect& rect, int x, int y, uint32_t pixel, int lineWidth)
{
    const Kernel& k = kernel_for(pixel, lineWidth);
    const int r = k.reach;
    const int top = std::max(y - r, rect.top()), bottom = std::min(y + r, rect.bottom());
    const int left = std::max(x - r, rect.left()), right = std::min(x + r, rect.right());
    if (top > bottom || left > right) return;
    for (int row = top; row <= bottom; ++row)
        add_row(pels.to + row * pels.toStride + left,
                k.pels.data() + size_t(row - y + r) * size_t(k.side) + size_t(left - x + r), right - left + 1);
}

void apply_one(const Pels& pels, const QRect& rect, int lineWidth)
{
    for (int row = rect.top(); row <= rect.bottom(); ++row)
        std::memcpy(pels.to + row * pels.toStride + rect.left(), pels.from + row * pels.fromStride + rect.left(),
                    size_t(rect.width()) * sizeof(uint32_t));
    const int r = halo_reach(lineWidth);
    const int top = std::max(rect.top() - r, 0), bottom = std::min(rect.bottom() + r, pels.height - 1);
    const int left = std::max(rect.left() - r, 0), right = std::min(rect.right() + r, pels.width - 1);
    for (int row = top; row <= bottom; ++row) {
        const uint32_t* line = pels.from + row * pels.fromStride;
        int x = left;
        while (x <= right) {
            if (x + 4 <= right + 1 && !any_lit4(line + x)) {
                x += 4;
                continue;
            }
            if ((line[x] & 0x00FFFFFFu) != 0) spread(pels, rect, x, row, line[x], lineWidth);
            ++x;
        }
    }
}

}  // namespace

int halo_reach(int lineWidth)
{
    const int at = std::clamp(lineWidth, 1, SURFACE_MAX_LINE_WIDTH) - 1;
    return reaches[at].pels;
}

void halo_apply(Surface& surface, const QRect* rects, int count)
{
    QImage& shown = surface.shown;
    const QImage& image = surface.image;
    if (shown.isNull() || shown.size() != image.size() || count <= 0) return;
    const Pels pels{reinterpret_cast<const uint32_t*>(image.constBits()), reinterpret_cast<uint32_t*>(shown.bits()),
                    image.bytesPerLine() / qsizetype(sizeof(uint32_t)),
                    shown.bytesPerLine() / qsizetype(sizeof(uint32_t)), image.width(), image.height()};
    for (int i = 0; i < count; ++i) {
        const QRect rect = rects[i] & image.rect();
        if (!rect.isEmpty()) apply_one(pels, rect, surface.lineWidth);
    }
}
