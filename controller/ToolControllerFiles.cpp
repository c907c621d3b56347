// The tool controller's commands on folders and files: opening a folder, reading its maps,
// choosing one, and writing its calibration back.
#include <algorithm>
#include <cerrno>
#include <limits>
#include <variant>

#include "controller/CoastlineFitText.h"
#include "controller/MapsNotListedText.h"
#include "controller/ShownMapName.h"
#include "controller/ToolController.h"
#include "controller/TypedPointReading.h"
#include "geometry/PinFit.h"
#include "geometry/Projection.h"
#include "mapdata/CalibrationFile.h"
#include "mapdata/FileIdentity.h"
#include "mapdata/FileNameText.h"
#include "mapdata/FileProblem.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

// The second line of a warning about a file: its path and what is wrong with it.
ToolText ProblemLine(const std::filesystem::path& path, const ToolText& problem) {
    return ToolText::Verbatim("\n") +
           ToolText(texts::FileProblemLine,
                    {ToolText::Verbatim(NameFromPath(path).value_or(std::string())), problem});
}

}  // namespace

void ToolController::Start(const std::filesystem::path& mapFolder) {
    UseFolder(mapFolder);
    state_.colour = LookUpColour(DefaultColourName);
}

void ToolController::UseFolder(const std::filesystem::path& folder) {
    mapDirectory_ = folder;
    state_.folder = ShownMapName(NameFromPath(folder).value_or(std::string()));
    currentMapName_ = PreferredMapName;
}

void ToolController::AnnounceFolder() {
    state_.notice = ToolText(texts::FolderNotice, {ToolText::Verbatim(state_.folder)});
}

void ToolController::Open(const std::optional<std::filesystem::path>& fallback) {
    if (fallback) {
        if (!OpenCatalogue(mapDirectory_)) {
            UseFolder(*fallback);
            RefreshCatalogue();
        }
    } else {
        RefreshCatalogue();
    }
    state_.routesShown = true;
}

void ToolController::Refresh() {
    if (!SettleUnsavedChange()) {
        return;
    }
    state_.writeEnabled = false;
    RefreshCatalogue();
}

void ToolController::OpenFolder(const std::filesystem::path& folder) {
    if (!SettleUnsavedChange()) {
        return;
    }
    OpenCatalogue(folder);
}

void ToolController::RefreshCatalogue() {
    if (!OpenCatalogue(mapDirectory_)) {
        prompts_.CloseTool();
    }
}

bool ToolController::OpenCatalogue(const std::filesystem::path& folder) {
    MapCatalogue scanned;
    const auto count = scanned.ScanMapDirectory(folder);
    const bool sameFolder = folder == mapDirectory_;
    if (!count || *count == 0) {
        const ToolText problem =
            !count ? ToolText(OpenProblem(folder) ? ToolText::Verbatim(*OpenProblem(folder))
                                                  : ToolText(texts::NoCalibrationFile))
                   : ToolText(texts::NoneGaveAMap);
        prompts_.ShowWarning(texts::MapCaption,
                             ToolText(!count ? texts::FolderUnreadable : texts::NoMapFound) +
                                 ProblemLine(folder, problem));
        if (sameFolder) {
            // What the folder holds now, even where it gives no map.
            catalogue_ = std::move(scanned);
            ListCatalogue();
        }
        return false;
    }
    if (!sameFolder) {
        // Another folder's maps: nothing of the last one's carries over.
        UseFolder(folder);
        images_.Drop();
        state_.imageShown = false;
        state_.writeEnabled = false;
    }
    catalogue_ = std::move(scanned);
    ListCatalogue();
    // A current map that has left the folder keeps its image and calibration until another
    // map is shown.
    const std::string current = currentMapName_;
    if (catalogue_.FindMapEntry(current) != nullptr) {
        state_.listSelection = current;
        SelectMap(current);
    } else {
        // In a folder just opened, a map is shown all the same: World where it is there.
        std::string preferred(PreferredMapName);
        if (!sameFolder && catalogue_.FindMapEntry(preferred) == nullptr) {
            preferred = catalogue_.Entries().front().name;
        }
        state_.listSelection.reset();
        if (catalogue_.FindMapEntry(preferred) != nullptr) {
            state_.listSelection = preferred;
        }
        SelectMap(preferred);
    }
    return true;
}

void ToolController::ListCatalogue() {
    // The list's texts change only with a scan, not with every scene.
    std::vector<std::string> names;
    names.reserve(catalogue_.Entries().size());
    for (const MapEntry& entry : catalogue_.Entries()) {
        names.push_back(entry.name);
    }
    const std::vector<std::string> shown = ShownMapNames(names);
    std::vector<MapListEntry> list;
    list.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        list.push_back({names[i], shown[i]});
    }
    state_.maps = MapList(std::move(list));
}

void ToolController::SelectMap(const std::string& name) {
    const MapEntry* entry = catalogue_.FindMapEntry(name);
    if (entry == nullptr) {
        return;
    }
    // Gone before any warning, so nothing stale is shown while the warning is open.
    images_.Drop();
    state_.imageShown = false;
    state_.mapName = ShownMapName(name);
    state_.written.reset();
    const std::filesystem::path image = mapDirectory_ / PathFromName(entry->imageFileName);
    const auto size = images_.Load(image);
    if (!size) {
        const auto problem = OpenProblem(image);
        prompts_.ShowWarning(texts::MapCaption,
                             ToolText(texts::ImageUnloadable) +
                                 ProblemLine(image, problem ? ToolText::Verbatim(*problem)
                                                            : ToolText(texts::NotAnImage)));
        return;
    }
    if (*size != MapImageSize) {
        images_.Drop();
        prompts_.ShowWarning(
            texts::ImageSizeCaption,
            ToolText(texts::ImageSize) +
                ProblemLine(image, {texts::ImagePixels,
                                    {ToolText::Verbatim(std::to_string(size->width)),
                                     ToolText::Verbatim(std::to_string(size->height))}}));
        return;
    }
    state_.imageShown = true;
    for (TypedPoint& point : state_.points) {
        point.pin.reset();  // pins belong to the map they were put on
    }
    state_.calibration = entry->calibration;
    state_.fileCalibration = entry->calibration;
    state_.history.Reset(state_.calibration);
    currentMapName_ = name;
}

void ToolController::ChooseMap(const std::string& name) {
    if (!SettleUnsavedChange()) {
        return;
    }
    state_.writeEnabled = false;
    if (catalogue_.FindMapEntry(name) != nullptr) {
        state_.listSelection = name;
    }
    SelectMap(name);
}

void ToolController::Write() {
    WriteCurrentMap();
}

bool ToolController::WriteCurrentMap() {
    const MapEntry* entry = catalogue_.FindMapEntry(currentMapName_);
    if (!state_.imageShown || entry == nullptr) {
        prompts_.ShowWarning(texts::MapCaption, texts::Unwritable);
        return false;
    }
    const std::filesystem::path file = CalibrationFilePath(mapDirectory_, entry->name);
    // Another program may have changed the file since it was read: never overwrite that
    // without asking.
    // The file as read, by identity and bytes: a link planted, or bytes changed even where the
    // four values stayed the same (a comment added), is another program's change.
    const FileChange change = ChangeSinceRead(file, entry->calibrationFile);
    if (change.kind != FileChangeKind::None) {
        const ToolText shown = ToolText::Verbatim(ShownMapName(entry->name));
        const ToolText question =
            change.kind == FileChangeKind::NowALink
                ? ToolText(texts::NowALink, {shown, ToolText::Verbatim(change.linkTarget)})
                : ToolText(texts::ChangedOutside, {shown});
        switch (prompts_.AskAboutOutsideChange(question)) {
            case OutsideChangeAnswer::Overwrite:
                break;
            case OutsideChangeAnswer::LoadFile:
                LoadOutsideChange(entry->name, ReadCalibrationFile(file));
                return false;
            case OutsideChangeAnswer::Cancel:
                return false;
        }
    }
    if (!WriteCalibrationFile(file, state_.calibration)) {
        const int error = errno;
        prompts_.ShowWarning(texts::MapCaption,
                             ToolText(texts::Unwritable) +
                                 ProblemLine(file, ToolText::Verbatim(SystemReason(error))));
        return false;
    }
    catalogue_.RecordWritten(entry->name, state_.calibration);
    // What a refresh would read back, the ratios rounded to four decimals, is what is shown.
    state_.calibration = catalogue_.FindMapEntry(currentMapName_)->calibration;
    state_.fileCalibration = state_.calibration;
    state_.history.ReplaceCurrent(state_.calibration);
    state_.writeEnabled = false;
    state_.written = ShownMapName(entry->name);
    return true;
}

void ToolController::LoadOutsideChange(const std::string& name,
                                       const CalibrationReadResult& onDisk) {
    if (onDisk.outcome != CalibrationReadOutcome::Complete) {
        prompts_.ShowWarning(texts::MapCaption,
                             {texts::FileIncomplete, {ToolText::Verbatim(ShownMapName(name))}});
        return;
    }
    // The file's values become what the map holds, as a refresh would read them; the change
    // they replace stays one undo away.
    catalogue_.RecordWritten(name, onDisk.calibration);
    state_.fileCalibration = onDisk.calibration;
    state_.calibration = onDisk.calibration;
    state_.history.Push(onDisk.calibration);
    state_.writeEnabled = state_.Unsaved();
}

bool ToolController::SettleUnsavedChange() {
    if (!state_.Unsaved()) {
        return true;
    }
    switch (
        prompts_.Ask({texts::WriteChange, {ToolText::Verbatim(ShownMapName(currentMapName_))}})) {
        case Answer::Yes:
            return WriteCurrentMap();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

ToolText ToolController::MapsNotListedText() const {
    return maputil::MapsNotListedText(catalogue_);
}

}  // namespace maputil
