#pragma once
// The game scene's two template tables, by item index 0..73, made from the catalogue (game/catalogue.hpp):
// the block table (blocks, world objects, placeholders that carry only a name and a tag) and the
// item-drop table ("<item>Item" for the 61 item kinds, nullptr at the indices of world objects).
#include <vector>

#include "engine/template.hpp"

struct TemplateTables {
  std::vector<const Template*> blocks;
  std::vector<const Template*> items;
};

/// The tables, built once per process after the art is drawn (it draws the art when needed). The
/// templates live as long as the process.
const TemplateTables& gameTemplates();

namespace template_layout {
/// Drawing order of world sprites (content): sky and sun far behind, the character in front.
constexpr int kSkyOrder = -100;
constexpr int kSunOrder = -60;
constexpr int kCloudOrder = -50;
constexpr int kBlockOrder = 0;
constexpr int kPlantOrder = 1;   // tufts, saplings and crops stand in front of the trunks behind them
constexpr int kDropOrder = 5;
constexpr int kCreatureOrder = 10;
constexpr int kWaterOrder = 12; // creatures wade in it
constexpr int kEffectOrder = 30;
constexpr int kIndicatorOrder = 200;

/// How far a torch lights the night, in units (about three cells each way).
constexpr float kTorchLightRadius = 5.6f;
}  // namespace template_layout
