// html-validate's recommended rules for the built page (build-web/site/index.html), less what is
// this page's style by choice.
export default {
  extends: ['html-validate:recommended'],
  // The window's pictures have no src until the page has painted (shell/loader.js): their markup
  // holds the file's name in data-src.
  elements: ['html5', {img: {attributes: {src: {required: false}}}}],
  rules: {
    'doctype-style': ['error', {style: 'lowercase'}],
    // The window is placed control by control, each with the inline style the program writes; the
    // page's content security policy allows inline styles for that reason.
    'no-inline-style': 'off',
    // The error box's heading is empty until the program writes its title there as the box opens;
    // the page's one other heading is written out.
    'empty-heading': 'off',
  },
};
