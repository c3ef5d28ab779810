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
    int pels;
};

constexpr Reach reaches[] = {
    // line width   halo reach
    {1,             4},
    {2,             6},
    {3,             8},
    {4,            10},
};
static_assert(std::size(reaches) == SURFACE_MAX_LINE_WIDTH);

// Next to a line, the halo has this share of the line's colour, whatever
// its width; it fades to a twentieth at its reach.
constexpr double nearShare = 0.35;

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

// The fall-off for a line width, weights 0..256: the whole kernel, rows of
// `side` from the top, 0 at the centre and beyond the reach; and its sums
// along one axis, which are what a straight line of lit pels adds up to
// across it.
struct Weights {
    int lineWidth = 0;
    int reach = 0;
    int side = 0;
    std::vector<uint16_t> kernel;
    std::vector<uint16_t> across;  // side entries, for distances -reach .. reach
};

const Weights& weights_for(int lineWidth)
{
    static Weights weights;
    if (weights.lineWidth == lineWidth) return weights;
    const int reach = halo_reach(lineWidth);
    const int side = 2 * reach + 1;
    const double sigma = reach / 2.0;
    auto fall = [sigma](double d2) { return std::exp(-d2 / (2 * sigma * sigma)); };
    // Along a straight line every pel of it within reach adds to a pel next
    // to it, `lineWidth` of them across: the peak is set by that sum.
    double along = 0;
    for (int t = -reach; t <= reach; ++t) along += fall(1.0 + t * t);
    const double peak = nearShare / (along * lineWidth);
    std::vector<double> kernel(size_t(side) * size_t(side), 0.0);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const double d2 = double(dx * dx + dy * dy);
            if (d2 == 0 || d2 > double(reach * reach)) continue;
            kernel[size_t(dy + reach) * size_t(side) + size_t(dx + reach)] = peak * fall(d2);
        }
    weights.lineWidth = lineWidth;
    weights.reach = reach;
    weights.side = side;
    weights.kernel.resize(kernel.size());
    for (size_t i = 0; i < kernel.size(); ++i) weights.kernel[i] = uint16_t(std::lround(256.0 * kernel[i]));
    weights.across.assign(size_t(side), 0);
    for (int d = 0; d < side; ++d) {
        double sum = 0;
        for (int t = 0; t < side; ++t) sum += kernel[size_t(t) * size_t(side) + size_t(d)];
        weights.across[size_t(d)] = uint16_t(std::min(256L, std::lround(256.0 * sum)));
    }
    return weights;
}

// The kernels of one colour at one line width: the whole one, and the one
// across a line (a column of pels for a level line, a row for an upright one).
struct Kernel {
    uint32_t pixel = 0;
    int lineWidth = 0;
    int reach = 0;
    int side = 0;
    std::vector<uint32_t> whole;   // side x side, rows from the top
    std::vector<uint32_t> across;  // side
};

uint32_t scaled(uint32_t pixel, uint16_t weight)
{
    uint32_t pel = 0;
    for (int shift : {0, 8, 16}) pel |= ((((pixel >> shift) & 0xFFu) * weight) >> 8) << shift;
    return pel;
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
    k.side = w.side;
    k.whole.resize(w.kernel.size());
    for (size_t i = 0; i < w.kernel.size(); ++i) k.whole[i] = scaled(pixel, w.kernel[i]);
    k.across.resize(w.across.size());
    for (size_t i = 0; i < w.across.size(); ++i) k.across[i] = scaled(pixel, w.across[i]);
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

inline bool lit(uint32_t pel)
{
    return (pel & 0x00FFFFFFu) != 0;
}

struct Pels {
    const uint32_t* from;  // the surface, top row first
    uint32_t* to;          // the shown picture
    qsizetype fromStride;  // pels
    qsizetype toStride;
    int width, height;

    bool lit_at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && lit(from[y * fromStride + x]);
    }
};

// Which way the line through a lit pel runs, from its neighbours a line's
// width away on either side: along the rows, along the columns, or neither
// (a spark, a corner, a diagonal).
enum class Way { Level, Upright, Neither };

Way way_of(const Pels& pels, int x, int y, int lineWidth)
{
    const int level = pels.lit_at(x - lineWidth, y) + pels.lit_at(x + lineWidth, y);
    const int upright = pels.lit_at(x, y - lineWidth) + pels.lit_at(x, y + lineWidth);
    if (level > upright) return Way::Level;
    if (upright > level) return Way::Upright;
    return Way::Neither;
}

// The halo of the lit pel at (x, y), the part of it inside `rect`: along a
// straight line, what the whole kernels of its pels add up to across it;
// elsewhere the whole kernel.
void spread(const Pels& pels, const QRect& rect, int x, int y, uint32_t pixel, int lineWidth)
{
    const Kernel& k = kernel_for(pixel, lineWidth);
    const int r = k.reach;
    const int top = std::max(y - r, rect.top()), bottom = std::min(y + r, rect.bottom());
    const int left = std::max(x - r, rect.left()), right = std::min(x + r, rect.right());
    if (top > bottom || left > right) return;
    switch (way_of(pels, x, y, lineWidth)) {
    case Way::Level:
        if (x < rect.left() || x > rect.right()) return;
        for (int row = top; row <= bottom; ++row) {
            uint32_t& to = pels.to[row * pels.toStride + x];
            to = uint32_t(add_saturated(to, k.across[size_t(row - y + r)]));
        }
        return;
    case Way::Upright:
        if (y < rect.top() || y > rect.bottom()) return;
        add_row(pels.to + y * pels.toStride + left, k.across.data() + size_t(left - x + r), right - left + 1);
        return;
    case Way::Neither:
        break;
    }
    for (int row = top; row <= bottom; ++row)
        add_row(pels.to + row * pels.toStride + left,
                k.whole.data() + size_t(row - y + r) * size_t(k.side) + size_t(left - x + r), right - left + 1);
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
            if (lit(line[x])) spread(pels, rect, x, row, line[x], lineWidth);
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

int halo_tiles(int lineWidth)
{
    // A pel's halo also depends on which way its line runs, read a line's
    // width away: a change reaches that much further.
    const int pels = halo_reach(lineWidth) + std::clamp(lineWidth, 1, SURFACE_MAX_LINE_WIDTH);
    const int tile = std::min(1 << Surface::tileWidthShift, 1 << Surface::tileHeightShift);
    return (pels + tile - 1) / tile;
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
