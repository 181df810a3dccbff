#include "chrome/button_faces.h"

#include "chrome/skin_button.h"

namespace {

void showRestFace(SkinButton *button)
{
    if (button)
        button->showRestFace();
}

// A toggling tool's face for the state it starts in (running, sound on, info pane hidden),
// whatever its state is now.
void showStartFace(SkinButton *button)
{
    if (!button)
        return;
    const ButtonFaceState state{button->window()->isMaximized(), false};
    if (const auto face = restFace(button->id(), state))
        button->showFace(*face);
}

} // namespace

void paintButtonFaces(const SkinButtons &buttons)
{
    for (int i : {0, 1, 2, 4, 5})
        showRestFace(buttons.titleButtons[i]);
    if (SkinButton *catalogue = buttons.titleButtons[6])
        catalogue->showFace(*selectedTabFace(catalogue->id()));
    for (int i : {7, 8, 9, 3})
        showRestFace(buttons.titleButtons[i]);
    for (int i : {0, 2, 7})
        showStartFace(buttons.tools[i]);
    for (int i : {1, 3, 4, 5, 6, 8})
        showRestFace(buttons.tools[i]);
}
