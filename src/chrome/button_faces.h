#pragma once

#include <array>

class SkinButton;

// The main window's skinned buttons by index: the title bar's (TitleSlot) and the tools (ToolSlot).
struct SkinButtons {
    std::array<SkinButton *, 10> titleButtons{};
    std::array<SkinButton *, 9> tools{};
};

// Every button in its start-up face, in the skin's order: the title buttons at rest (restore
// while maximised, the pin by its tooltip), the catalogue tab selected and the other tabs at
// rest, then the tools at rest with pause, mute and the show-arrow whatever their tooltips say.
// Missing buttons are skipped.
void paintButtonFaces(const SkinButtons &buttons);
