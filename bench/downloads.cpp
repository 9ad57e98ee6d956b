#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/engine/headless_driver.h"
#include "screens/downloads/file_download.h"

// What a large download costs in memory at a low and a high frame rate: a
// 200 MB file from a loopback server through the game's file download, the
// engine stepping at the given rate while real time passes. Reported:
// the process's peak resident memory above where it stood at the start.

namespace {

namespace fs = std::filesystem;

constexpr size_t kBytes = 200ull * 1000 * 1000;

// Resident memory in MB: the current figure, or the peak since the last reset.
double Resident(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size()) / 1024.0;
  return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_DownloadPeakMemory(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const int fps = static_cast<int>(state.range(0));
  httplib::Server server;
  server.Get("/big.bin", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(kBytes, "application/octet-stream",
                                  [](size_t offset, size_t length, httplib::DataSink& sink) {
                                    static const std::string chunk(64 * 1024, 'x');
                                    sink.write(chunk.data(), std::min(length, chunk.size()));
                                    return true;
                                  });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const fs::path target = fs::temp_directory_path() / ("hotel-bench-download-" + std::to_string(::getpid()));

  double peak = 0, seconds = 0;
  for (auto _ : state) {
    engine::HeadlessDriver driver;
    bool ended = false;
    FileDownload download("http://127.0.0.1:" + std::to_string(port) + "/big.bin", target,
                          {nullptr, [&] { ended = true; }, [&](const std::string&) { ended = true; }});
    const double before = Resident("VmRSS:");
    ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    download.Start();
    while (!ended) {
      driver.Step(1.0 / fps);
      std::this_thread::sleep_for(std::chrono::microseconds(1000000 / fps));
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = Resident("VmHWM:") - before;
    fs::remove(target);
  }
  state.counters["peak_MB"] = peak;
  state.counters["seconds"] = seconds;
  server.stop();
  thread.join();
}
BENCHMARK(BM_DownloadPeakMemory)
    ->Arg(5)
    ->Arg(20)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
