// How long a test over one very long question text keeps the window from answering, and how
// much memory it takes: the real main window runs in this process, a 10 ms heartbeat timer
// ticks throughout, and each step (the file's load, the test's start, each answer, the last
// one with the result and the save) is timed by the largest gap between two heartbeats across
// it and the half second after it, where the toolkit lays out and draws what the step left.
// The same test over a bank of short texts in the same run is the floor. The files lie in
// /dev/shm where there is one, so that the save's own disk sync is not counted. Needs an X
// server (DISPLAY).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CMerixApp.h"
#include "app/CMerixDlg.h"
#include "files/QuestionFile.h"
#include "platform/CWinApp.h"
#include "res/Resources.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kHeartbeatMs = 10;
constexpr int kAfterStepMs = 500;
constexpr int kQuestions = 3;

class Heartbeat : public wxTimer {
public:
    void Notify() override { ticks.push_back(Clock::now()); }
    std::vector<Clock::time_point> ticks;
};

class LoopEnd : public wxTimer {
public:
    explicit LoopEnd(wxEventLoopBase& loop) : m_loop(loop) {}
    void Notify() override { m_loop.Exit(); }

private:
    wxEventLoopBase& m_loop;
};

// Milliseconds of the longest stretch, from the step's start to the end of the half second
// after it, in which the heartbeat did not tick.
double LargestGapAcross(const std::function<void()>& step) {
    Heartbeat heartbeat;
    wxGUIEventLoop loop;
    LoopEnd end(loop);
    Clock::time_point start;
    heartbeat.Start(kHeartbeatMs);
    wxTheApp->CallAfter([&] {
        start = Clock::now();
        step();
        end.StartOnce(kAfterStepMs);
    });
    loop.Run();
    heartbeat.Stop();
    std::vector<Clock::time_point> times{start};
    for (const Clock::time_point t : heartbeat.ticks)
        if (t > start) times.push_back(t);
    times.push_back(Clock::now());
    double largest = 0;
    for (size_t i = 1; i < times.size(); ++i)
        largest = std::max(
            largest, std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count());
    return largest;
}

long ResidentBytes() {
    long nPages = 0, nResident = 0;
    if (FILE* pFile = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(pFile, "%ld %ld", &nPages, &nResident) != 2) nResident = 0;
        std::fclose(pFile);
    }
    return nResident * sysconf(_SC_PAGESIZE);
}

// The process's peak is counted afresh from here: making the files took memory of its own.
void ResetPeakResident() {
    if (FILE* pFile = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", pFile);
        std::fclose(pFile);
    }
}

// The peak since the last reset; without one, since the process started.
long PeakResidentBytes() {
    long nKb = -1;
    if (FILE* pFile = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (nKb < 0 && std::fgets(line, sizeof line, pFile))
            if (std::sscanf(line, "VmHWM: %ld kB", &nKb) != 1) nKb = -1;
        std::fclose(pFile);
    }
    if (nKb >= 0) return nKb * 1024L;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

// A file of kQuestions questions, each right with (A), the first with this question text.
std::string MakeFile(const CString& firstQuestion) {
    std::vector<std::unique_ptr<CQuestion>> questions;
    questions.push_back(
        std::make_unique<CQuestion>(firstQuestion, "a", "b", "c", "d", 0, "c", 0, 0));
    for (int i = 1; i < kQuestions; ++i)
        questions.push_back(std::make_unique<CQuestion>("short", "a", "b", "c", "d", 0, "c", 0, 0));
    return FormatQuestionFile(questions);
}

// Words of a long text, with a line break now and then, as a pasted document has.
CString LongText(size_t nBytes) {
    std::string text;
    text.reserve(nBytes);
    static const char* const kWords[] = {"question ", "answer ", "long ", "text ", "of ", "words "};
    for (size_t i = 0; text.size() < nBytes; ++i) {
        text += kWords[i % std::size(kWords)];
        if (i % 97 == 96) text += "\r\n";
    }
    text.resize(nBytes);
    return CString(std::move(text));
}

fs::path FilesFolder() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "merix-long-text-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

bool StartWindowSystem() {
    static int argc = 1;
    static char arg0[] = "bench_long_text";
    static char* argv[] = {arg0, nullptr};
    if (!std::getenv("DISPLAY") || !InitWindowSystem(argc, argv)) return false;
    theApp.m_pMainWnd = &theDlg;
    if (!theDlg.GetWxWindow() && !theDlg.Create()) return false;
    // Until the window is on the screen.
    LargestGapAcross([] {});
    return true;
}

// The gaps of one test's steps over the file, by step name.
std::map<std::string, double> TestSteps(const std::string& path) {
    std::map<std::string, double> gaps;
    gaps["open"] = LargestGapAcross([&] {
        theDlg.SetCurrentFile(path.c_str());
        theDlg.LoadQuestionFile(path.c_str());
    });
    theDlg.OptionsInForce().testCount = kQuestions;
    gaps["start"] = LargestGapAcross([] { theDlg.OnCommand(ID_MODE_TEST); });
    for (int i = 1; i <= kQuestions; ++i)
        gaps[i == kQuestions ? "end" : "answer" + std::to_string(i)] =
            LargestGapAcross([] { theDlg.AnswerPage().OnCommand(IDC_ANSWER); });
    return gaps;
}

// The time is the largest gap of any step with the long text. Counters: each step's gap in
// milliseconds with the long text and with short texts ("short_" before the name), the file's
// megabytes, and the peak memory above what the program used before the load, in megabytes
// and as a multiple of the file's size.
void BM_TestOverLongText(benchmark::State& state) {
    if (!StartWindowSystem()) {
        state.SkipWithError("no X display");
        return;
    }
    const fs::path folder = FilesFolder();
    if (folder.empty()) {
        state.SkipWithError("no folder for the files");
        return;
    }
    const std::string shortPath = (folder / "short.csv").string();
    const std::string longPath = (folder / "long.csv").string();
    std::ofstream(shortPath, std::ios::binary) << MakeFile("short");
    std::ofstream(longPath, std::ios::binary)
        << MakeFile(LongText(static_cast<size_t>(state.range(0)) << 20));
    const double fileMb = static_cast<double>(fs::file_size(longPath)) / (1 << 20);

    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        const std::map<std::string, double> floor = TestSteps(shortPath);
        const long nBefore = ResidentBytes();
        ResetPeakResident();
        const std::map<std::string, double> gaps = TestSteps(longPath);
        const double peakMb = static_cast<double>(PeakResidentBytes() - nBefore) / (1 << 20);
        double largest = 0;
        for (const auto& [name, ms] : gaps) {
            state.counters[name + "_ms"] = ms;
            state.counters["short_" + name + "_ms"] = floor.at(name);
            largest = std::max(largest, ms);
        }
        state.SetIterationTime(largest / 1e3);
        state.counters["file_mb"] = fileMb;
        state.counters["peak_mb"] = peakMb;
        state.counters["peak_ratio"] = peakMb / fileMb;
    }
    std::error_code error;
    fs::remove_all(folder, error);
}

// Once each, the smaller text first: the peak memory is the process's.
BENCHMARK(BM_TestOverLongText)
    ->Arg(1)
    ->Arg(50)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The main window goes, and the toolkit with it, before the global objects are destroyed.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theDlg.DestroyWindow();
    ShutdownWindowSystem();
    return 0;
}
