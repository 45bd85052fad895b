/*
 * Fills a copy of the box template with its texts and wires its button to the caller's callback.
 */
#include "shell/boot/BootMessageBox.h"

#include "engine/scene/AssetSource.h"
#include "engine/scene/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"

using namespace Engine;

void BootMessageBox::ShowMessageBox(const std::string& title, const std::string& content, Ref<Transform> parent,
                                    Delegate<void()> onClickTry) {
    const auto box = Resources::Source().Load<Template>("boot_message_box")->Instantiate(parent);
    Transform& root = box->GetTransform();
    root.Find("Frame/Title")->GetComponent<Text>()->SetText(title);
    root.Find("Frame/Info")->GetComponent<Text>()->SetText(content);

    const auto button = root.Find("Frame/Button")->GetComponent<Button>();
    if (!onClickTry) return button->Owner().SetActive(false);
    // The callback runs first and the box goes afterwards. A callback that puts up another box
    // therefore gets a new one, and only the clicked one is removed.
    button->OnClick.Add([box, onClickTry] {
        onClickTry();
        Destroy(box);
    });
}
