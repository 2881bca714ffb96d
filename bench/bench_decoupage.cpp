// Clippers and graduation values.
#include <benchmark/benchmark.h>

#include <cmath>

#include "display/decoupage.h"
#include "display/graduations.h"

namespace {

using kv::PointDessin;
using kv::RectEcran;
using kv::Reel;

// Times the clippers of segments, polygons and circles, and the computation of graduation values.
// The screen cases clip against R, whose y grows downwards; the world segments use their own
// bounds. Segment clippers move the end points in place, so the coordinates are declared again
// inside each loop to clip the same segment every time.
const RectEcran R{0, 0, 800, 600};

void BM_CoupeSegmentRectangle_UneExtremiteDehors(benchmark::State& state) {
  for (auto _ : state) {
    // The first end is inside R; the segment leaves by the right edge, at y of about 56.
    int16_t x1 = 400, y1 = 300, x2 = 1300, y2 = -250;
    benchmark::DoNotOptimize(kv::CoupeSegmentRectangle(x1, y1, x2, y2, R));
    // Both the returned value and the moved end are kept alive, otherwise the compiler could drop
    // the computation of the intersection.
    benchmark::DoNotOptimize(x2);
  }
}
BENCHMARK(BM_CoupeSegmentRectangle_UneExtremiteDehors);

void BM_CoupeSegmentRectangle_DeuxExtremitesDehors(benchmark::State& state) {
  for (auto _ : state) {
    // Enters by the left edge at y of about 577 and leaves by the right one at about 85, so both
    // ends have to move.
    int16_t x1 = -200, y1 = 700, x2 = 1100, y2 = -100;
    benchmark::DoNotOptimize(kv::CoupeSegmentRectangle(x1, y1, x2, y2, R));
    benchmark::DoNotOptimize(x1);
    benchmark::DoNotOptimize(x2);
  }
}
BENCHMARK(BM_CoupeSegmentRectangle_DeuxExtremitesDehors);

void BM_CoupeSegmentMonde_DeuxExtremitesDehors(benchmark::State& state) {
  const Reel xmin = -7.5, xmax = 12.25, ymin = -3.5, ymax = 9.75;
  for (auto _ : state) {
    // The clipped ends are about (-7.5, 8.44) and (12.25, -0.30): the left and right bounds do the
    // cutting.
    Reel ax = -20.3, ay = 14.1, bx = 31.7, by = -8.9;
    benchmark::DoNotOptimize(kv::CoupeSegmentMonde(xmin, xmax, ymin, ymax, ax, ay, bx, by));
    benchmark::DoNotOptimize(ax);
    benchmark::DoNotOptimize(bx);
  }
}
BENCHMARK(BM_CoupeSegmentMonde_DeuxExtremitesDehors);

void BM_CoupeSegmentMonde_UneExtremiteDehors(benchmark::State& state) {
  const Reel xmin = -7.5, xmax = 12.25, ymin = -3.5, ymax = 9.75;
  for (auto _ : state) {
    Reel ax = 1.3, ay = 2.1, bx = 31.7, by = -8.9;
    benchmark::DoNotOptimize(kv::CoupeSegmentMonde(xmin, xmax, ymin, ymax, ax, ay, bx, by));
    benchmark::DoNotOptimize(bx);
  }
}
BENCHMARK(BM_CoupeSegmentMonde_UneExtremiteDehors);

// A 40-vertex star centred on R's top-right corner: every edge crosses R's
// border, half of its vertices lie outside.
void BM_CoupePolygoneRectangle_40Sommets(benchmark::State& state) {
  PointDessin p[40];
  for (int k = 0; k < 40; ++k) {
    // Even vertices lie 700 from the centre and odd ones 150. For k = 0 the vertex is (1500, 0),
    // for k = 20 it is (100, 0); all coordinates fit in int16_t.
    const double t = 2 * 3.14159265358979 * k / 40, r = k % 2 ? 150 : 700;
    p[k] = {int16_t(std::lround(800 + r * std::cos(t))), int16_t(std::lround(0 + r * std::sin(t)))};
  }
  kv::PolygoneCoupe q;
  for (auto _ : state) {
    int m = 0;
    benchmark::DoNotOptimize(kv::CoupePolygoneRectangle(40, p, q, m, R));
    benchmark::DoNotOptimize(q.data());
  }
}
BENCHMARK(BM_CoupePolygoneRectangle_40Sommets);

// A filled sector of three quarters (east anticlockwise to south) centred on
// R's left edge: its wedge is cut out of the disc's polygon as a second loop.
void BM_CoupeCercleRectangle_SecteurRempli(benchmark::State& state) {
  kv::ArcsVisibles a;
  a.Coupe = R;
  a.Boite = {-300, -250, 300, 350};  // centre (0, 50), radius 300.75
  a.Rempli = 1;
  a.EstArc = 1;
  // With y growing downwards, anticlockwise from east to south passes over the north and the west.
  // The missing quarter is the lower right one, which lies inside R, so the wedge shows in the
  // result.
  a.XDebut = 300;
  a.YDebut = 50;  // east
  a.XFin = 0;
  a.YFin = 351;  // south
  for (auto _ : state) {
    kv::CoupeCercleRectangle(a);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_CoupeCercleRectangle_SecteurRempli);

void BM_CoupeCercleRectangle_DisqueRempli(benchmark::State& state) {
  kv::ArcsVisibles a;
  a.Coupe = R;
  // Centre (800, 50) and radius 200: the disc passes R's right edge by 200 and its top edge by
  // 150.
  a.Boite = {600, -150, 1000, 250};
  a.Rempli = 1;
  for (auto _ : state) {
    kv::CoupeCercleRectangle(a);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_CoupeCercleRectangle_DisqueRempli);

void BM_PasDeGraduation(benchmark::State& state) {
  kv::ValeursGraduation v;
  uint8_t n = 0;
  // The bounds are 55.17 apart, not round, and have zero between them.
  const Reel min = -13.27, max = 41.9;
  for (auto _ : state) {
    kv::PasDeGraduation(min, max, n, v);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_PasDeGraduation);

}  // namespace
