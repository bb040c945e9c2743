// The program against the same window written directly in Qt. Every benchmark
// runs both sides alternately inside each iteration, so that both see the same
// machine at the same moment, and reports the time of each and their ratio.
#include "baseline_window.h"

#include "Mystd.h"
#include "Unit1.h"
#include "vcl/Graphics.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

// Processor time of the whole process, every thread of Qt's included: other
// builds share this machine, and time spent waiting for a core is theirs.
double CpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// What one repetition of a comparison measured: nanoseconds per operation.
struct Sample {
    double Ours = 0;
    double Baseline = 0;
};
std::map<std::string, std::vector<Sample>> Samples;

struct Target {
    const char* Name;
    const char* What;
    double MaxRatio;
};
const Target Targets[] = {
    {"BuildWindow", "build the main window", 1.25},
    {"DecodePicture", "decode one picture", 1.0},
    {"SwitchAndRepaint", "show an era and repaint", 1.2},
    {"LinkLabel", "measure and paint the link label", 1.3},
};

// Times Batch calls of Ours and of Baseline in each iteration, alternating
// which goes first. Setup and teardown that a side needs between operations
// go in Untimed, which gets true for our side.
template <class OursOp, class BaselineOp, class UntimedOp>
void SideBySide(benchmark::State& State, const char* Name, int Batch, OursOp Ours,
                BaselineOp Baseline, UntimedOp Untimed) {
    double oursNs = 0;
    double baselineNs = 0;
    auto timeBatch = [&](auto& op, bool ours) {
        double ns = 0;
        for (int i = 0; i < Batch; ++i) {
            const double t0 = CpuNs();
            op();
            ns += CpuNs() - t0;
            Untimed(ours);
        }
        return ns;
    };
    // Once each, untimed: what a process does only once (populating the font
    // database, loading the image reader) is charged to neither side.
    Ours();
    Untimed(true);
    Baseline();
    Untimed(false);
    bool oursFirst = true;
    for (auto _ : State) {
        if (oursFirst) {
            oursNs += timeBatch(Ours, true);
            baselineNs += timeBatch(Baseline, false);
        } else {
            baselineNs += timeBatch(Baseline, false);
            oursNs += timeBatch(Ours, true);
        }
        oursFirst = !oursFirst;
    }
    const double ops = double(State.iterations()) * Batch;
    State.counters["pangeo_us"] = oursNs / ops / 1000;
    State.counters["qt_us"] = baselineNs / ops / 1000;
    State.counters["ratio"] = oursNs / baselineNs;
    Samples[Name].push_back({oursNs / ops, baselineNs / ops});
}

void NoUntimed(bool) {}

std::span<const std::uint8_t> ResourceBytes(const char* Path) {
    const QResource resource(QString::fromLatin1(Path));
    return {resource.data(), static_cast<std::size_t>(resource.size())};
}

// 1. Stored form read, controls created, six pictures decoded; against the
// baseline's constructor. Destruction is not timed.
void BM_BuildWindow(benchmark::State& State) {
    baseline::Window* window = nullptr;
    SideBySide(
        State, "BuildWindow", 1, [] { vcl::Application->CreateForm(Form1); },
        [&] { window = new baseline::Window; },
        [&](bool ours) {
            if (ours) {
                delete Form1;
                Form1 = nullptr;
            } else {
                delete window;
                window = nullptr;
            }
        });
}

// 2. One stored picture block into a drawable bitmap; against QImage::fromData
// on the BMP that the block carries.
void BM_DecodePicture(benchmark::State& State) {
    const std::span<const std::uint8_t> block = ResourceBytes(":/pictures/present.pic");
    // The block: class-name length, class name, 32-bit length, then the BMP.
    const std::size_t header = 1 + block[0] + 4;
    const QByteArray bmp = QByteArray::fromRawData(
        reinterpret_cast<const char*>(block.data()) + header, qsizetype(block.size() - header));
    SideBySide(
        State, "DecodePicture", 4,
        [&] {
            vcl::TPicture picture;
            picture.ReadData(block);
            benchmark::DoNotOptimize(picture.Bitmap()->Image().constBits());
        },
        [&] {
            const QImage image = QImage::fromData(bmp);
            benchmark::DoNotOptimize(image.constBits());
        },
        NoUntimed);
}

// 3. ShowEra and a full repaint of the shown window; against switching the
// baseline's picture and repainting it.
void BM_SwitchAndRepaint(benchmark::State& State) {
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    baseline::Window window;
    window.show();
    QCoreApplication::processEvents();
    int oursEra = 0;
    int baselinePicture = 0;
    SideBySide(
        State, "SwitchAndRepaint", 4,
        [&] {
            ShowEra(TEra(oursEra++ % 5));
            const QPixmap frame = Form1->Peer()->grab();
            benchmark::DoNotOptimize(frame.cacheKey());
        },
        [&] {
            window.ShowPicture(baselinePicture++ % 5);
            const QPixmap frame = window.grab();
            benchmark::DoNotOptimize(frame.cacheKey());
        },
        NoUntimed);
    delete Form1;
    Form1 = nullptr;
}

// The link label as the stored form sets it up, with its own measuring step
// reachable from here.
class LinkLabel final : public TkcURLLabel {
public:
    explicit LinkLabel(vcl::TComponent* Owner) : TkcURLLabel(Owner) {
        SetBounds(120, 304, 156, 18);
        SetCaption("USGS Plate Tectonics");
        Font()->SetColor(vcl::clBlack);
        Font()->SetStyle(0);
    }
    void Measure() { AdjustBounds(); }
};

// 4. Measuring the link label (as its auto-size does) and painting it; against
// QFontMetrics::boundingRect and QPainter::drawText on the same text, with the
// text flags the label asks for.
void BM_LinkLabel(benchmark::State& State) {
    vcl::Application->CreateForm(Form1);
    LinkLabel label(nullptr);
    label.SetParent(Form1);
    label.Measure();
    const QFont font = baseline::LinkFont();
    const QString text = QStringLiteral("USGS Plate Tectonics");
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextShowMnemonic;

    QImage surface(label.Width(), label.Height(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    SideBySide(
        State, "LinkLabel", 16,
        [&] {
            label.Measure();
            label.PaintWith(painter);
        },
        [&] {
            const QRect bounds = QFontMetrics(font).boundingRect(QRect(), flags, text);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(bounds, flags, text);
        },
        NoUntimed);
    painter.end();
    label.SetParent(nullptr);
    delete Form1;
    Form1 = nullptr;
}

BENCHMARK(BM_BuildWindow)->Iterations(20)->Repetitions(15)->ReportAggregatesOnly();
BENCHMARK(BM_DecodePicture)->Iterations(100)->Repetitions(15)->ReportAggregatesOnly();
BENCHMARK(BM_SwitchAndRepaint)->Iterations(50)->Repetitions(15)->ReportAggregatesOnly();
BENCHMARK(BM_LinkLabel)->Iterations(100)->Repetitions(15)->ReportAggregatesOnly();

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    const std::size_t n = Values.size();
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

// The figures of every comparison that ran: medians over the repetitions.
void PrintSummary() {
    std::printf("\n%-34s %12s %12s %7s %7s  %s\n", "comparison", "pangeo (us)", "Qt (us)", "ratio",
                "target", "met");
    for (const Target& target : Targets) {
        const auto it = Samples.find(target.Name);
        if (it == Samples.end())
            continue;
        std::vector<double> ours;
        std::vector<double> baseline;
        std::vector<double> ratios;
        for (const Sample& s : it->second) {
            ours.push_back(s.Ours / 1000);
            baseline.push_back(s.Baseline / 1000);
            ratios.push_back(s.Ours / s.Baseline);
        }
        const double ratio = Median(ratios);
        std::printf("%-34s %12.1f %12.1f %7.3f %7.2f  %s\n", target.What, Median(ours),
                    Median(baseline), ratio, target.MaxRatio,
                    ratio <= target.MaxRatio ? "yes" : "no");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Qt gets no arguments of the benchmark library's.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    vcl::TApplication application(qtArgc, qtArgv);
    RegisterUnit1Classes();
    vcl::Application->Initialize();
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
