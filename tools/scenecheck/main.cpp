// check_scenes [--assets DIR] [FILE...]    checks every scene and prefab (or the FILEs given);
//                                           a prefab that scenes place is checked in them
// check_scenes [--assets DIR] --dump SCENE  prints a loaded scene in a fixed, comparable form
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/store/Resources.h"
#include "tools/scenecheck/SceneCheck.h"

int main(int argc, char** argv) {
    std::string assets, dump;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (a == "--dump" && i + 1 < argc)
            dump = argv[++i];
        else if (a == "-h" || a == "--help") {
            std::cout << "usage: check_scenes [--assets DIR] [FILE...] | [--assets DIR] --dump SCENE\n";
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "check_scenes: unknown option " << a << "\n";
            return 2;
        } else
            files.push_back(a);
    }
    if (assets.empty()) assets = engine::Resources::FindAssetsDir(argv[0]);
    engine::Log::SetConsole(false);
    tools::SceneCheck check(assets);
    if (!dump.empty()) {
        std::string text = check.Dump(dump);
        for (auto& e : check.errors()) std::cerr << e << "\n";
        std::cout << text;
        return check.errors().empty() ? 0 : 1;
    }
    int bad = 0;
    size_t count = files.size();
    if (files.empty()) {
        bad = check.CheckAll();
        count = check.AllFiles().size();
    } else {
        for (auto& f : files)
            if (!check.Check(f)) ++bad;
    }
    for (auto& e : check.errors()) std::cout << e << "\n";
    std::cout << count << " files checked, " << bad << " with errors\n";
    return bad == 0 && count > 0 ? 0 : 1;
}
