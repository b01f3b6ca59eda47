#pragma once

/// At a natural break (pausing, leaving for the menu): shows the full-screen advert when the controller
/// allows one and the advertising service has one loaded, and uses up the allowance.
void showAdvertIfDue();
