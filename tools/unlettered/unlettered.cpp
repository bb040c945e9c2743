// Writes the PNG file that `pangeo --export` writes for a model, an age, a view, a centre and a
// size, but with the map alone: no names and no captions (their room is kept, plain).
//
//   unlettered FILE.png --model ID --age MA --view map|world|globe --centre LON --size WxH
//
// The web page draws the same frame with the core's renderer and letters it with the browser's
// typefaces; against this picture the two drawings of the map itself can be compared pixel for
// pixel, with no difference of text engines in between. A tool for the tests, not for users.
#include "drift/qt/catalogue.h"
#include "exporting/MapExport.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>

namespace {

int usage(const char* why) {
    std::fprintf(stderr,
                 "unlettered: %s\nusage: unlettered FILE.png --model ID --age MA "
                 "--view map|world|globe --centre LON --size WxH\n",
                 why);
    return 2;
}

bool number(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (argc - 2) % 2 != 0)
        return usage("a file name and options with their values");
    std::map<std::string, std::string> options;
    for (int i = 2; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    for (const auto& [name, value] : options)
        if (name != "--model" && name != "--age" && name != "--view" && name != "--centre" &&
            name != "--size")
            return usage(("unknown option " + name).c_str());

    QGuiApplication application(argc, argv);
    exporting::MapRequest request;
    request.lettered = false;
    const drift::ModelInfo* info = &drift::Catalogue::defaultModel();
    if (options.count("--model")) {
        info = drift::Catalogue::find(QString::fromStdString(options["--model"]));
        if (!info)
            return usage("unknown model");
    }
    request.info = info;
    if (options.count("--age") &&
        (!number(options["--age"], request.age) || request.age < 0 || request.age > info->span))
        return usage("the age is not one of the model's");
    if (options.count("--view")) {
        const std::string& view = options["--view"];
        if (view == "map")
            request.view.kind = map::Viewpoint::Kind::Map;
        else if (view == "world")
            request.view.kind = map::Viewpoint::Kind::World;
        else if (view == "globe")
            request.view.kind = map::Viewpoint::Kind::Globe;
        else
            return usage("the view is map, world or globe");
    }
    if (options.count("--centre") &&
        (!number(options["--centre"], request.view.centreLon) || request.view.centreLon < -180 ||
         request.view.centreLon > 180))
        return usage("the centre is a longitude from -180 to 180");
    if (options.count("--size")) {
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(options["--size"].c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x')
            return usage("the size is WIDTHxHEIGHT");
        request.size = QSize(w, h);
        if (const QString error = exporting::checkSize(request.size); !error.isEmpty())
            return usage(error.toStdString().c_str());
    }
    try {
        request.model = &drift::Catalogue::model(*info);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unlettered: cannot read the model: %s\n", e.what());
        return 1;
    }
    if (const QString error = exporting::writePng(QString::fromLocal8Bit(argv[1]), request);
        !error.isEmpty()) {
        std::fprintf(stderr, "unlettered: %s\n", error.toStdString().c_str());
        return 1;
    }
    return 0;
}
