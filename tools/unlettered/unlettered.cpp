// Writes the PNG file that `pangeo --export` writes for a model, an age, a view, a centre and a
// size, but with the map alone: no names and no captions (their room is kept, plain).
//
//   unlettered FILE.png --model ID --age MA --view map|world|globe --centre LON --size WxH
//
// The web page draws the same frame with the core's renderer and letters it with the browser's
// typefaces; against this picture the two drawings of the map itself can be compared pixel for
// pixel, with no difference of text engines in between. A tool for the tests, not for users.
// The options are read as the program reads them for --export, and refused alike.
#include "CommandLine.h"
#include "CommandValues.h"
#include "ExportJob.h"
#include "exporting/MapExport.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "unlettered: %s\nusage: unlettered FILE.png --model ID --age MA "
                 "--view map|world|globe --centre LON --size WxH\n",
                 escaped(why).c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage("a file name and options with their values");
    // The file is the export's, and the options are those of an export that this tool takes.
    std::vector<std::string> arguments = {"--export", argv[1]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    const CommandLine line = parseCommandLine(arguments, {{"--export", true},
                                                          {"--model", true},
                                                          {"--age", true},
                                                          {"--view", true},
                                                          {"--centre", true},
                                                          {"--size", true}});
    if (!line.errors.empty())
        return usage(line.errors.front());

    QGuiApplication application(argc, argv);
    ExportJob job;
    try {
        job = readExport(line);
    } catch (const Refusal& refusal) {
        return usage(refusal.message);
    }
    if (exporting::formatFor(job.path) != exporting::Format::Png)
        return usage("the file is a PNG picture: name it .png");
    job.request.lettered = false;
    if (const QString error = exporting::writePng(job.path, job.request); !error.isEmpty()) {
        std::fprintf(stderr, "unlettered: %s\n", escaped(error.toStdString()).c_str());
        return 1;
    }
    return 0;
}
