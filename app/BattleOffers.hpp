#pragma once

namespace app {

// Until the continue and arrow screens exist, a person losing a duel is asked in a yes/no
// notification whether to watch a rewarded video to fight on.

/// The hero fell: a video revives them; No is a defeat.
void OfferContinueVideo();
/// The arrows ran out: a video gives 5 arrows; with no video ready a toast says so and the
/// question comes back; No is a defeat.
void OfferArrowVideo();

}  // namespace app
