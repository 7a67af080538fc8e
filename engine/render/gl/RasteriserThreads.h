// RasteriserThreads: llvmpipe's rasteriser threads, kept one to a core where cores are few.
// Each flush wakes every rasteriser at once, and on a two-core machine Linux often queues
// both on the same core: that frame is rasterised at half speed (one frame in seven in a
// two-core benchmark, the whole tail of its frame times). A thread kept on a core of its own
// cannot be queued behind its twin.
#pragma once
#include <vector>

namespace eng::gl {

// The core for each of `threads` rasteriser threads, given the cores the process may run on:
// the cores in turn when there are no more cores than threads; none when cores are to spare,
// as the scheduler then finds each thread an idle one.
std::vector<int> rasteriserCores(const std::vector<int>& cores, int threads);

// Keeps this process's llvmpipe rasteriser threads on the cores rasteriserCores gives them;
// returns how many it kept. Rendering is the same whether or not it does.
int keepRasteriserThreadsApart();

}  // namespace eng::gl
