#pragma once

// The four advertisement formats.
enum class AdFormat { AppOpen, Banner, Interstitial, Rewarded };

// "AppOpen", "Banner", "Interstitial" or "Rewarded".
const char* AdFormatName(AdFormat format);
