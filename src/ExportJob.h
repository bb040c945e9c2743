// A map to write, as the command line's --export and the options that go with it ask for it,
// read and checked whole before anything is drawn or written.
#pragma once

#include "CommandLine.h"
#include "exporting/MapExport.h"

#include <QString>

#include <string>

struct ExportJob {
    std::string fileName; // as given, for the messages
    QString path;
    exporting::MapRequest request;
    // The span of ages of a GIF, its map being `request`; unused for the other formats.
    exporting::GifRequest gif;
};

// The job --export asks for, with its model (and compared model, boundaries and places) loaded,
// or a Refusal saying what cannot be written: a file name that is not UTF-8 or names no format,
// an age, size, view or centre out of range, a span of ages on a picture, a compared model that
// does not reach the ages shown, boundaries of a model without them, a place not on the map.
ExportJob readExport(const CommandLine& line);
