// A headless level with the interface's managers: a 720 × 1280 screen, a canvas carrying the
// canvas manager and the UI controller with its layers, a main camera, and the game's types.
#pragma once

#include <gtest/gtest.h>

#include "frame/base/GameManager.h"
#include "game_registration.h"
#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/CanvasManager.h"
#include "ui/UIController.h"
#include "ui/UIScreenBase.h"

namespace isle::test {

inline constexpr double kStep = 1.0 / 60.0;

class UIGameTest : public ::testing::Test {
 protected:
  UIGameTest() : ui(UISystem::Of(game)) {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    ui.SetScreen({720, 1280, 320});
    GameObject& cam = game.CreateObject("Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<Camera>();
  }

  /// The canvas with its manager and the controller, and the layers the controller places
  /// elements on. Screens are left to each test.
  void MakeCanvas() {
    GameObject& root = game.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    canvasManager = &root.AddComponent<CanvasManager>();
    flyingLayer = &Layer(root, "FlyingTexts");
    worldLayer = &Layer(root, "WorldPopups").AddComponent<UIScreenPopup>();
    popupLayer = &Layer(root, "UIPopups").AddComponent<UIScreenPopup>();
    controller = &root.AddComponent<UIController>();
    controller->screenFlyingText = flyingLayer;
    controller->screenWorldPopup = worldLayer;
    controller->screenUIPopup = popupLayer;
  }

  GameObject& Layer(GameObject& root, const std::string& name) {
    GameObject& o = game.CreateObject(name, &root.transform());
    o.AddComponent<RectTransform>().SetStretch();
    return o;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }

  Game game;
  UISystem& ui;
  Camera* camera = nullptr;
  CanvasManager* canvasManager = nullptr;
  UIController* controller = nullptr;
  GameObject* flyingLayer = nullptr;
  UIScreenPopup* worldLayer = nullptr;
  UIScreenPopup* popupLayer = nullptr;
};

}  // namespace isle::test
