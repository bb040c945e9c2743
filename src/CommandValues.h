// The values of the program's options read into what it works with: the plate models, ages and
// places they name. A value the program cannot use is refused with one line in the user's
// language (once the translations are installed).
#pragma once

#include "CommandLine.h"

#include <QString>

#include <string>

namespace drift {
class Model;
struct ModelInfo;
} // namespace drift

namespace places {
class Pin;
}

// A value the program cannot use: said on one line of standard error.
struct Refusal {
    std::string message;
};

// The catalogue's model named by `option` (the default without it), or a refusal naming the
// models there are.
const drift::ModelInfo& modelOption(const CommandLine& line, const std::string& option);

// Ages are whole millions of years, as the maps are drawn and captioned: a fraction would be
// drawn as given but said rounded. They run to the oldest age of the model chosen. An event's
// key (end-permian) is its age, as its source gives it. `fallback` without the option.
double ageOption(const CommandLine& line, const std::string& option, double fallback,
                 const drift::ModelInfo& info);

// The model's plates and coastlines, read once for the program's run, or a refusal saying why
// they cannot be read.
const drift::Model& loadModel(const drift::ModelInfo& info);

// Where the place was, or a refusal naming what is wrong. The name is compared whole, or not at
// all.
QString whereLine(const std::string& name, double age, const drift::ModelInfo& info);

// The pin of a place that whereLine() has found: by its name alone, or by its name and country
// when several countries share the name.
places::Pin pinFor(const std::string& name, const drift::ModelInfo& info);
