// How readable the page's texts are where the browser draws them, for the suites under forced
// colours: TEXTS runs in the page, assertReadable judges what it found.
import assert from 'node:assert/strict';

// Each text element's colours as the browser computes them, with the backplate (Canvas) and the
// contrast of its text on both, in the page: WCAG's contrast of two sRGB colours.
export const TEXTS = () => {
  const rgb = (css) => css.match(/[\d.]+/g).slice(0, 3).map(Number);
  const luminance = (css) => {
    const [r, g, b] = rgb(css).map((c) => c / 255).map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const contrast = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  const probe = document.body.appendChild(document.createElement('div'));
  probe.style.background = 'Canvas';
  const canvas = getComputedStyle(probe).backgroundColor;
  probe.remove();
  // The nearest background that is not transparent.
  const backgroundOf = (element) => {
    for (let at = element; at; at = at.parentElement) {
      const colour = getComputedStyle(at).backgroundColor;
      if (!/rgba\(.*, 0\)$|transparent/.test(colour)) return colour;
    }
    return canvas;
  };
  const shown = [...document.querySelectorAll('.label, button, input, #error h2, #error p')]
    .filter((element) => element.getClientRects().length && (element.textContent.trim() || element.value));
  return shown.map((element) => {
    const colour = getComputedStyle(element).color;
    return {id: element.id || element.textContent.trim(), onBackground: contrast(colour, backgroundOf(element)),
      onBackplate: contrast(colour, canvas)};
  });
};

export function assertReadable(texts, state) {
  assert.ok(texts.length >= 5, `${state}: only ${texts.length} texts found`);
  for (const text of texts) {
    assert.ok(text.onBackground >= 4.5, `${state}: "${text.id}" has a contrast of ${text.onBackground.toFixed(2)} on its background`);
    assert.ok(text.onBackplate >= 4.5, `${state}: "${text.id}" has a contrast of ${text.onBackplate.toFixed(2)} on the backplate`);
  }
}
