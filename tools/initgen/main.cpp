// initgen <folder>: writes the default data files of the Init folder.
//
// For each model type and each band variant it offers, a complete data file
// <model>_<band>.dat holding the program's defaults for that model and band
// (settings and the default channels, inside the band's ranges); and the
// fallback QX40UV_0.dat, of which the program uses the settings only.
#include "core/BandText.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/RecordDefaults.h"
#include "core/Records.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Model {
    const char* type;
    int position;            // position in the model dialog's list
    std::vector<int> bands;  // band variants the model dialog offers for it
};

const Model kModels[] = {
    {"VQ_68UV", 0, {0, 1, 2, 3, 4, 5, 6, 7, 15, 16, 17}},
    {"VQ_68SU", 1, {8, 9, 10, 11, 15, 16, 17}},
    {"VQ_68SV", 2, {12, 13, 14, 15}},
};

// The band text the model dialog sets for a model and band variant: the
// fixed-plan variants take the ranges of the model.
std::string BandTextFor(int modelPosition, int band)
{
    if (band == 15) {
        if (modelPosition == 1)
            return "UHF(400 - 490 MHz) VHF(400 - 490 MHz)";
        if (modelPosition == 2)
            return "UHF(136 - 174 MHz) VHF(136 - 174 MHz)";
        return "UHF(400 - 490 MHz) VHF(136 - 174 MHz)";
    }
    if (band == 16 || band == 17)
        return "UHF(400 - 490 MHz) VHF(400 - 490 MHz)";
    return GetBandText(band);
}

// A new document of the model and band with the built-in defaults only.
void SetUpDefaults(const std::string& modelType, int modelPosition, int band)
{
    ModelType = modelType;
    FreBandNo = static_cast<int16_t>(band);
    FreBandText = BandTextFor(modelPosition, band);
    ParseBandRanges();
    FileData = FileDataType{};
    FileData.VersionField = kOwnVersion;
    FileDataSave = FileDataType{};
    ChanRefs = ChanRefsType{};
    SkipInitFile = 1;
    InitNewData();
}

bool Write(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::remove(file, ec);  // a fresh file, without an old tail
    if (!SaveFile(file.string())) {
        std::fprintf(stderr, "initgen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: initgen <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    bool ok = true;
    for (const Model& m : kModels) {
        for (int band : m.bands) {
            SetUpDefaults(m.type, m.position, band);
            ok = Write(folder / (std::string(m.type) + "_" + std::to_string(band) + ".dat")) && ok;
        }
    }

    SetUpDefaults("VQ_68UV", 0, 0);
    UFreDataCount = 0;  // settings only
    ok = Write(folder / "QX40UV_0.dat") && ok;
    return ok ? 0 : 1;
}
